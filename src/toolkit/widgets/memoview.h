#ifndef KELM_WIDGETS_MEMOVIEW_H
#define KELM_WIDGETS_MEMOVIEW_H

#include <QPlainTextEdit>

#include <functional>

namespace toolkit {

class LineSpacingLayout;
class MemoText;

// The part of a text area that shows its text: a read-only, word-wrapping
// QPlainTextEdit without scroll bars that selects by mouse and keyboard and
// shows its selection only while it has the focus. What it puts on the
// clipboard, into a drag or into the selection is the held text of what is
// selected, not the document's own text.
class MemoView : public QPlainTextEdit
{
    Q_OBJECT

public:
    MemoView(const MemoText &text, QWidget *parent);

    // The distance from one row's top to the next's; 0, the default, takes
    // the font's own.
    void setLineSpacing(int pixels);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Where rows stand farther apart than their text is high, Qt's plain text
    // edit takes a point in the room above a row's text for no row and puts
    // the cursor at the row's start: the point is moved down onto the row's
    // text, so that the whole row takes clicks as its text does.
    QPointF pointOnText(const QPointF &position) const;
    // Hands the event to the handler, moved onto the text where it is not.
    void handleOnText(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handler) const;

    const MemoText &m_text;
    LineSpacingLayout *m_layout;
};

} // namespace toolkit

#endif // KELM_WIDGETS_MEMOVIEW_H
