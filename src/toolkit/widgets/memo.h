#ifndef KELM_WIDGETS_MEMO_H
#define KELM_WIDGETS_MEMO_H

#include "memotext.h"

#include <QStringList>
#include <QWidget>

namespace toolkit {

class MemoView;

// A multi-line text area that the user can read, select and copy but not
// change; the program empties it with clear() and fills it line by line. Its
// text is the appended lines, each followed by CR LF, held exactly as
// appended. It takes the focus itself and lets Tab move it on; a view inside
// it shows the text, takes the keys, clicks and drags and behaves as a stock
// read-only QPlainTextEdit of its size: word wrap, no scroll bars, the
// selection shown only while the text area has the focus.
//
// Where it differs from that QPlainTextEdit given the same text, on purpose:
// - What is copied, dragged or put into the selection is the held text of
//   the selected characters: a line end is CR LF, the last one included, and
//   a CR LF, lone CR, lone LF or paragraph separator inside a line is copied
//   as it was appended, where Qt's copies a line break as LF; a no-break
//   space and a line separator are copied as themselves, where Qt's copies a
//   blank and LF.
// - Without the focus it draws its selection like unselected text, where
//   Qt's draws it in the inactive highlight.
// - A line longer than 1,000 UTF-16 units shows in paragraphs of at most that
//   length, each broken off after a blank in its second half, else after a
//   whole grapheme cluster, so that the view stays quick with a line of a
//   million characters (MemoText). Such a break is no character of the text
//   and is never copied, but it is shown as the end of a row, the cursor
//   stops there once, and word moves and double-clicks end there.
// - The document's frame characters U+FDD0 and U+FDD1 show as U+FFFD, where
//   Qt's would break the line; they are copied as themselves.
// - Given a line spacing (setLineSpacing()), its rows stand that far apart,
//   and a click into the room above a row's text hits the row as a click on
//   the text below does.
class Memo : public QWidget
{
    Q_OBJECT

public:
    explicit Memo(QWidget *parent = nullptr);

    // Appends line and a CR LF; a CR LF inside line is a line break.
    void appendLine(const QString &line);
    void appendLines(const QStringList &lines);
    void clear();
    void selectAll();

    // Sets the distance in pixels from the top of one row of text to the
    // next's, for a font that sets its lines tighter than the face the text
    // area was laid out for; a row's text stands at its bottom. 0, the
    // default, takes the font's own distance, as the stock QPlainTextEdit.
    void setLineSpacing(int pixels);

    // The lines as they were appended.
    QStringList lines() const;
    // The whole text: every appended line followed by CR LF.
    QString text() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    friend class MemoAccessible;

    // Hands an event the text area received to its view, as if the view had
    // received it; an event the view does not accept goes on to the text
    // area's parent, as Qt passes on the view's own.
    void forwardToView(QEvent *event);
    // Tells assistive tools of the view's cursor and selection, as the text
    // area's own, while it is shown.
    void announceCursor();
    void announceSelection();

    MemoText m_text;
    MemoView *m_view;
};

} // namespace toolkit

#endif // KELM_WIDGETS_MEMO_H
