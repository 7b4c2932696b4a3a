#ifndef KELM_WIDGETS_DROPDOWNLISTACCESSIBLE_H
#define KELM_WIDGETS_DROPDOWNLISTACCESSIBLE_H

#include <QAccessibleWidget>

#include <vector>

class QComboBox;

namespace toolkit {

// What assistive tools learn of a drop-down list: a combo box named by its
// accessible name, or else by its label, whose value and read-only text are
// the chosen entry, and whose children are its entries, the chosen one
// selected. When the chosen entry changes, by the user or the program, the
// text tells so as a change of text, besides the change of value and
// selection Qt reports.
// Qt's own interface names a choose-only list by its value on Linux, so a
// screen reader would announce "1" rather than what the list chooses.
class DropDownListAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DropDownListAccessible(QComboBox *list);
    ~DropDownListAccessible() override;

    // Serves the lists of the toolkit; to be installed with
    // QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The chosen entry as text; nothing in it can be selected or changed.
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
    QComboBox *list() const;
    void announceChosenEntry();

    // The interfaces of the entries, made as they are asked for and kept
    // while the list lives.
    mutable std::vector<QAccessible::Id> m_entries;
    QString m_announcedText;
};

} // namespace toolkit

#endif // KELM_WIDGETS_DROPDOWNLISTACCESSIBLE_H
