#ifndef KELM_WIDGETS_LONGTEXTLINEEDITACCESSIBLE_H
#define KELM_WIDGETS_LONGTEXTLINEEDITACCESSIBLE_H

#include <QAccessibleWidget>

namespace toolkit {

class LongTextLineEdit;

// What assistive tools learn of a long-text edit: an editable text whose
// value, characters, cursor and selection are those of the whole text. Qt's
// own interface for line edits asks QLineEdit, which holds only the part of
// a long text around the cursor.
class LongTextLineEditAccessible : public QAccessibleWidget,
                                   public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface
{
public:
    explicit LongTextLineEditAccessible(LongTextLineEdit *edit);

    // Serves the long-text edits and the classes built on them; to be
    // installed with QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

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

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    LongTextLineEdit *edit() const;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LONGTEXTLINEEDITACCESSIBLE_H
