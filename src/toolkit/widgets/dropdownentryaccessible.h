#ifndef KELM_WIDGETS_DROPDOWNENTRYACCESSIBLE_H
#define KELM_WIDGETS_DROPDOWNENTRYACCESSIBLE_H

#include <QAccessibleInterface>
#include <QPointer>

class QComboBox;

namespace toolkit {

// One entry of a drop-down list as assistive tools see it: a list item named
// by the entry's text, selected while it is the chosen entry, and on the
// screen only while the list is open. It is a child of the list itself or of
// the list it opens (the owner); in the open list the entry the keyboard is
// on has the focus. It holds no object of its own; it lasts as long as its
// list and stands for the row, whatever entry is there.
class DropDownEntryAccessible : public QAccessibleInterface
{
public:
    DropDownEntryAccessible(QComboBox *list, int row, QWidget *owner);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    bool isShown() const;

    QPointer<QComboBox> m_list;
    int m_row;
    QPointer<QWidget> m_owner;
};

} // namespace toolkit

#endif // KELM_WIDGETS_DROPDOWNENTRYACCESSIBLE_H
