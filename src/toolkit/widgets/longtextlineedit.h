#ifndef KELM_WIDGETS_LONGTEXTLINEEDIT_H
#define KELM_WIDGETS_LONGTEXTLINEEDIT_H

#include "edithistory.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QTimer>

#include <functional>

class QTextLayout;

namespace toolkit {

// A single-line edit that stays quick with a very long text, such as a wrong
// clipboard of a million characters pasted by mistake. QLineEdit lays out
// its whole text after every change and measures and draws all of it at
// every repaint, a tenth of a second each for such a text. So with a text
// longer than longTextLength this edit keeps the text itself and hands
// QLineEdit only the part around the cursor (some thousand characters, the
// part moving along with the cursor). QLineEdit edits that part as a user
// types, deletes, moves, clicks and drops; what reaches further (the start
// and end of the text, selecting all, a selection wider than the part, the
// clipboard) this edit does on the whole text. It paints only the part it
// shows, scrolled by QLineEdit's own rules, and maps the mouse, drops and
// the input method's cursor rectangle to that view; its cursor then blinks
// by a timer of its own. Shorter texts, and a text an input method is
// composing in, are painted by QLineEdit itself.
//
// text(), setText(), the cursor's and the selection's functions, insert(),
// clear(), home(), end(), the clipboard's and undo's are this class's own,
// and textChanged(), textEdited(), cursorPositionChanged() and
// selectionChanged() speak of the whole text: use the edit as a
// LongTextLineEdit, since QLineEdit's own functions of the same names see
// only the part QLineEdit holds. (A change made through them to that part is
// still carried into the whole text.) Undo and redo are the edit's own for
// texts of any length (see EditHistory). Input masks, echo modes other than
// Normal and the modified flag are not supported. Assistive tools read the
// whole text through LongTextLineEditAccessible; the text events that
// QLineEdit sends them count their positions within its part.
//
// The part shown is laid out on its own, so a long text is drawn as if read
// from left to right; in a long text that mixes right-to-left writing in, a
// run that crosses the edge of that part may be ordered differently at the
// edge than QLineEdit would order it.
class LongTextLineEdit : public QLineEdit
{
    Q_OBJECT
    // The properties that QLineEdit reads from its own part, read from the
    // whole text instead.
    Q_PROPERTY(QString text READ text WRITE setText USER true)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
    Q_PROPERTY(QString selectedText READ selectedText)
    Q_PROPERTY(bool undoAvailable READ isUndoAvailable)
    Q_PROPERTY(bool redoAvailable READ isRedoAvailable)

public:
    static constexpr int longTextLength = 10000;

    explicit LongTextLineEdit(QWidget *parent = nullptr);

    QString text() const;
    int cursorPosition() const;
    void setCursorPosition(int position);
    int cursorPositionAt(const QPoint &position);
    bool hasSelectedText() const;
    QString selectedText() const;
    int selectionStart() const;
    int selectionEnd() const;
    int selectionLength() const;
    void setSelection(int start, int length);
    void deselect();
    void home(bool mark);
    void end(bool mark);
    void insert(const QString &text);
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void setText(const QString &text);
    void clear();
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

protected:
    void keyPressEvent(QKeyEvent *event) override;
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
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Where the cursor and the selection's anchor are in the whole text.
    struct Caret
    {
        int cursor;
        int anchor;
    };
    // How the view moves when QLineEdit is given another part.
    enum class Placing { KeepingTheView, JumpingRight, JumpingLeft };

    bool holdsPart() const;
    int partEnd() const;
    Caret caret() const;
    void showPart(int from, int to, Caret caret);
    void showCaret(Caret caret);
    void place(Caret caret, Placing placing);
    void followCursor();
    void change(int at, int removedLength, const QString &inserted, Caret after,
                TextChange::Kind kind, bool recorded, bool edited);
    void replaceSelection(const QString &with, TextChange::Kind kind);
    void moveCaret(Caret to);
    void handOver(const std::function<void()> &handle, TextChange::Kind kind);
    void takeOver(Caret before, TextChange::Kind kind, bool announced);
    void announceCaret(Caret before, Caret after);
    void takeExternalChange();
    bool handledOnTheWholeText(QKeyEvent *event);
    void copyToSelectionClipboard() const;

    bool paintsItself() const;
    void paintShownPart();
    QRect lineRectangle() const;
    int qLineEditsCursorX() const;
    int scrolledView(const QTextLayout &shown, int shownFrom, int lineLeft, int lineWidth);
    void restartCursorBlink();
    bool showsCursor() const;
    void forwardMouse(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handle);
    QPointF inQLineEditsView(QPointF position) const;

    // The whole text; QLineEdit holds the part of it from m_partFrom on.
    QString m_text;
    int m_partFrom = 0;
    // The text QLineEdit holds as this edit last saw it.
    QString m_shown;
    // How many events QLineEdit is handling for the edit at the moment.
    int m_handingOver = 0;
    // The anchor of a selection that reaches beyond the part QLineEdit
    // holds, which selects from the part's edge instead.
    int m_anchorBeyond = -1;
    EditHistory m_history;
    // A change may join the one before it only while the cursor has not
    // moved in between.
    bool m_joinable = false;
    // The edit's own answer to a triple click, which would select only the
    // part QLineEdit holds.
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickedAt;

    // How many pixels further right this edit's view of a long text is
    // scrolled than QLineEdit's own, which only QLineEdit's painting moves.
    int m_scrollBeyondQLineEdit = 0;
    // Whether this edit paints the text, or QLineEdit; it goes on painting a
    // long text that edits make shorter, so that the view does not jump.
    bool m_paintsItself = false;
    // Where and how large the cursor rectangles are that input methods are
    // told, as last painted; only their x moves with the cursor.
    QRect m_cursorRectangleShape;
    bool m_composing = false;
    bool m_cursorBlinkedOn = true;
    QTimer m_cursorBlink;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LONGTEXTLINEEDIT_H
