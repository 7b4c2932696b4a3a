#ifndef KELM_WIDGETS_MEMOACCESSIBLE_H
#define KELM_WIDGETS_MEMOACCESSIBLE_H

#include <QAccessibleWidget>

class QPlainTextEdit;
class QTextCursor;

namespace toolkit {

class Memo;

// What assistive tools learn of a text area: a read-only, multi-line text,
// named by its accessible name, whose characters, cursor and selection are
// those its view shows, a line break as LF, as Qt tells of a QPlainTextEdit.
// It offers no editing, since nothing may change the text but the program,
// and answers every query at every offset, where Qt 6.4's default answer
// for a boundary at the end of a text never returns. The view inside is no
// object of its own to them (MemoViewAccessible): the text area tells of its
// cursor and selection itself.
class MemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MemoAccessible(Memo *memo);

    // Serves the text areas and their views; to be installed with
    // QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QPlainTextEdit *view() const;
    // The cursor at an offset, -1 standing for the end and -2 for the
    // cursor, as assistive tools ask; none for an offset outside the text.
    // The offsets of the answer are -1 until it is found.
    bool cursorAt(int offset, QTextCursor *cursor, int *startOffset, int *endOffset) const;
    // The item of the boundary type around the cursor.
    QString itemAt(const QTextCursor &cursor, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                   int *endOffset) const;
};

} // namespace toolkit

#endif // KELM_WIDGETS_MEMOACCESSIBLE_H
