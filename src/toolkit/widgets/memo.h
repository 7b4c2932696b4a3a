#ifndef KELM_WIDGETS_MEMO_H
#define KELM_WIDGETS_MEMO_H

#include <QPlainTextEdit>
#include <QStringList>

#include <vector>

namespace toolkit {

// A multi-line text area that the user can read, select and copy but not
// change; the program fills it line by line. Its text is the appended lines,
// each followed by CR LF, held exactly as appended: the document on screen
// only shows it, and what the user copies is taken from the held text. It
// shows no scroll bars, shows its selection only while it has the focus, and
// lets Tab move the focus on.
class Memo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Memo(QWidget *parent = nullptr);

    // Removes all lines.
    void clear();

    // Appends line and a CR LF; a CR LF inside line is a line break.
    void appendLine(const QString &line);
    void appendLines(const QStringList &lines);

    // The lines as they were appended.
    QStringList lines() const;

    // The whole text: every appended line followed by CR LF.
    QString text() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    qsizetype textPosition(int documentPosition) const;

    QStringList m_lines;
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
