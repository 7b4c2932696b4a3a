#ifndef MEMO_H
#define MEMO_H

#include <QPlainTextEdit>

namespace toolkit {

// A multi-line text area that the user can read, select and copy but not
// change; the program fills it line by line. Its text is the appended lines,
// each followed by CR LF. It shows no scroll bars, shows its selection only
// while it has the focus, and lets Tab move the focus on.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)

public:
    explicit Memo(QWidget *parent = nullptr);

    bool wordWrap() const;
    void setWordWrap(bool wrap);

    // Appends line and a CR LF; a CR LF inside line is a line break.
    void appendLine(const QString &line);
    void appendLines(const QStringList &lines);

    // The lines of the text, without their line ends.
    QStringList lines() const;

    // The whole text with CR LF line ends.
    QString text() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};

} // namespace toolkit

#endif // MEMO_H
