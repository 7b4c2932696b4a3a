#ifndef KELM_WIDGETS_MEMOTEXT_H
#define KELM_WIDGETS_MEMOTEXT_H

#include <QString>
#include <QStringList>

#include <vector>

namespace toolkit {

// The text of a text area, held exactly as appended: lines, each followed by
// CR LF. A QTextDocument cannot hold it as it is, so the text area's document
// shows a text made for it, and this class tells which characters of the
// text a range of the shown text stands for:
// - every line end, and a CR LF, lone CR, lone LF or paragraph separator
//   inside a line, shows as one line break;
// - the document's frame characters U+FDD0 and U+FDD1 show as U+FFFD, since
//   the document would take them for line breaks;
// - a line longer than longestShownParagraph is shown in paragraphs of at
//   most that length, since the document lays out a paragraph in time that
//   grows with the square of its length and a pasted text can make one line a
//   million characters long. A paragraph ends after the last blank in its
//   second half if there is one, else after its last whole grapheme cluster;
//   only a single cluster longer than a paragraph (a run of combining marks)
//   is cut inside, and then between code points. These breaks stand for no
//   character of the text.
// Every other character shows as itself.
class MemoText
{
public:
    static constexpr int longestShownParagraph = 1000;

    // Appends the lines and returns what the document shows for them, to be
    // inserted at its end.
    QString append(const QStringList &lines);
    void clear();

    // The lines as they were appended.
    QStringList lines() const;
    // The whole text: every appended line followed by CR LF.
    QString text() const;
    // The characters of the text that the shown characters from shownStart
    // up to shownEnd stand for.
    QString textShownBetween(int shownStart, int shownEnd) const;

private:
    qsizetype textPosition(int shownPosition) const;
    // Appends the shown characters of a part of a line that holds no line
    // break, in paragraphs of at most longestShownParagraph.
    void appendShownRun(QStringView run, QString &shown);

    QString m_text;
    // The positions in the text of the CR LF that ends each line.
    std::vector<qsizetype> m_lineEnds;
    // How many characters the shown text holds.
    int m_shownSize = 0;
    // The shown positions of the line breaks that stand for a CR LF of the
    // text, in ascending order; every other character shown stands for one
    // character of the text.
    std::vector<int> m_crLfBreaks;
    // The shown positions of the breaks that only keep paragraphs short.
    std::vector<int> m_paragraphBreaks;
};

} // namespace toolkit

#endif // KELM_WIDGETS_MEMOTEXT_H
