#ifndef KELM_WIDGETS_MEMO_H
#define KELM_WIDGETS_MEMO_H

#include <QPlainTextEdit>
#include <QStringList>

#include <vector>

namespace toolkit {

// A multi-line text area that the user can read, select and copy but not
// change; the program empties it with clear() and fills it line by line. Its
// text is the appended lines, each followed by CR LF, held exactly as
// appended: the document on screen only shows it, and what the user copies is
// taken from the held text. It shows no scroll bars, shows its selection only
// while it has the focus, and lets Tab move the focus on.
//
// Whatever else changes the document, such as QPlainTextEdit's own
// setPlainText() or another document, changes the held text with it, so that
// the text always is what the screen shows: a character the document is given
// stands for itself, a line break for a CR LF that ends a line.
class Memo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Memo(QWidget *parent = nullptr);

    // Appends line and a CR LF; a CR LF inside line is a line break.
    void appendLine(const QString &line);
    void appendLines(const QStringList &lines);

    // The lines as they were appended, and last the text after the last line
    // end if the document was given some.
    QStringList lines() const;

    // The whole text: every appended line followed by CR LF.
    QString text() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    qsizetype textPosition(int documentPosition) const;
    // Takes in a change of the document that the text area did not make.
    void followDocument();
    // Replaces the shown characters from position on, removed of them, with
    // added, and the text they stand for with the text added stands for.
    void replaceShown(int position, int removed, QStringView added);

    // The text, and the positions in it of the CR LF that ends each line.
    QString m_text;
    std::vector<qsizetype> m_lineEnds;
    // What the document holds, its line breaks as paragraph separators.
    QString m_shown;
    // Set while the text area puts appended lines into the document itself.
    bool m_appending = false;
    // The document positions of the line breaks that stand for a CR LF of the
    // text, in ascending order; every other character of the document stands
    // for one character of the text.
    std::vector<int> m_crLfBreaks;
    // The document positions of the line breaks it shows in a long run of a
    // line, which stand for no character of the text.
    std::vector<int> m_wrapBreaks;
};

} // namespace toolkit

#endif // KELM_WIDGETS_MEMO_H
