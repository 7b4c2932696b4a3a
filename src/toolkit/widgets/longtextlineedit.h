#ifndef KELM_WIDGETS_LONGTEXTLINEEDIT_H
#define KELM_WIDGETS_LONGTEXTLINEEDIT_H

#include <QLineEdit>
#include <QTimer>

#include <functional>

class QTextLayout;

namespace toolkit {

// A single-line edit that stays quick with a very long text, such as a wrong
// clipboard of a million characters pasted by mistake. QLineEdit measures
// and draws its whole text at every repaint, the cursor's blink included,
// which takes a good part of a second for such a text. With a text longer
// than longTextLength this edit paints only the part around the cursor that
// it shows, scrolled by QLineEdit's own rules, and maps the mouse, drops and
// the input method's cursor rectangle to that view; its cursor then blinks
// by a timer of its own. Shorter texts, and a text an input method is
// composing in, are painted by QLineEdit itself.
//
// The part shown is laid out on its own, so a long text is drawn as if read
// from left to right; in a long text that mixes right-to-left writing in, a
// run that crosses the edge of that part may be ordered differently at the
// edge than QLineEdit would order it.
class LongTextLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int longTextLength = 10000;

    explicit LongTextLineEdit(QWidget *parent = nullptr);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool paintsItself() const;
    void paintShownPart();
    int scrolledView(const QTextLayout &shown, int shownFrom, int lineLeft, int lineWidth);
    void restartCursorBlink();
    bool showsCursor() const;
    void forwardMouse(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handle);
    QPointF inQLineEditsView(QPointF position) const;

    // How many pixels further right this edit's view of a long text is
    // scrolled than QLineEdit's own, which only QLineEdit's painting moves.
    int m_scrollBeyondQLineEdit = 0;
    // Where and how large the cursor rectangles are that input methods are
    // told, as last painted; only their x moves with the cursor.
    QRect m_cursorRectangleShape;
    bool m_composing = false;
    bool m_cursorBlinkedOn = true;
    QTimer m_cursorBlink;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LONGTEXTLINEEDIT_H
