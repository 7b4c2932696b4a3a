#ifndef KELM_WIDGETS_LONGTEXTLINEEDIT_H
#define KELM_WIDGETS_LONGTEXTLINEEDIT_H

#include "lineeditcontrol.h"
#include "shownline.h"

#include <QBasicTimer>
#include <QPoint>
#include <QWidget>

class QMenu;
class QStyleOptionFrame;

namespace toolkit {

// A single-line edit that behaves as a QLineEdit with no length limit, to
// the keyboard, the mouse, drops, input methods, the clipboard, undo and
// redo, with the same signals and the same accessibility events, and stays
// quick with a very long text, such as a wrong clipboard of a million
// characters pasted by mistake. QLineEdit lays out its whole text after
// every change and measures and draws all of it at every repaint, a tenth
// of a second each for such a text. This edit keeps the text, its cursor,
// selection and undo history in a LineEditControl, which lays nothing out,
// and shows it through a ShownLine, which lays out only the stretch around
// the cursor of a text longer than ShownLine::wholeTextLength.
//
// Where it differs from QLineEdit, on purpose:
// - no length limit (QLineEdit stops at 32,767 characters unless told
//   otherwise);
// - the undo history lets go of the oldest changes once they hold more than
//   EditHistory::keptCharacters characters;
// - with a text longer than ShownLine::wholeTextLength, the line's height
//   and baseline follow the characters of the stretch laid out, not the
//   tallest character anywhere in the text; and its pixels are counted from
//   the stretch's first character, so that the cursor rectangle and a
//   position the pointer reaches may lie a pixel off QLineEdit's where the
//   characters' widths have fractions of a pixel, and further after the
//   view has been carried over from a stretch into a line laid out whole (a
//   character of the other direction typed, the text set short);
// - Backspace after the cursor stepped into a composition at the end of the
//   text, as QLineEdit's steps, takes the text's last character, where
//   QLineEdit's reads past its text.
// It offers what the forms use: no input mask, validator, completer, echo
// mode, read-only state, placeholder or frame setting.
class LongTextLineEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
    Q_PROPERTY(QString selectedText READ selectedText)
    Q_PROPERTY(bool undoAvailable READ isUndoAvailable)
    Q_PROPERTY(bool redoAvailable READ isRedoAvailable)

public:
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
    void insert(const QString &text);
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    // Where the character at offset is drawn, in the edit's coordinates.
    QRect characterRectangle(int offset);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

public slots:
    void setText(const QString &text);
    void clear();
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();
    void returnPressed();
    void editingFinished();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void initStyleOption(QStyleOptionFrame *option) const;
    QRect contentsRectangle() const;
    QRect controlRectangle(const QRect &rectangle) const;
    QRect rectangleFor(int position) const;
    QRect cursorRectangle() const;
    int xToPos(int x, QTextLine::CursorPosition mode = QTextLine::CursorBetweenCharacters) const;
    bool sendMouseEventToInputContext(QMouseEvent *event);
    void setCursorVisible(bool visible);
    bool blinksWhenSelected() const;
    void setBlinkingCursorEnabled(bool enable);
    void updateCursorBlinking();
    void selectionChangedByControl();
    void handleWindowActivate();
    QMenu *createStandardContextMenu();

    LineEditControl m_control;
    // Laid out lazily, also while the edit answers a const query.
    mutable ShownLine m_shown;
    int m_vscroll = 0;
    int m_cursorWidth = 0;
    bool m_cursorVisible = false;
    bool m_blinkEnabled = false;
    bool m_blinkStatus = true;
    bool m_edited = false;
    QBasicTimer m_blinkTimer;
    QBasicTimer m_tripleClickTimer;
    QPoint m_tripleClick;
    QPoint m_mousePressPosition;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LONGTEXTLINEEDIT_H
