#ifndef KELM_WIDGETS_DROPDOWNPOPUPACCESSIBLE_H
#define KELM_WIDGETS_DROPDOWNPOPUPACCESSIBLE_H

#include <QAccessibleWidget>

#include <vector>

class QAbstractItemView;
class QComboBox;

namespace toolkit {

// What assistive tools learn of the list a drop-down list opens: a list named
// like the drop-down list, whose children are its entries, shown as the list
// is, and focused only while no entry is. While the list is closed it is no
// object of theirs at all: Qt's list view reports the keyboard's way through
// the entries even then, as when a typed letter chooses another entry, and a
// screen reader would follow the focus into a list nobody sees, and stay
// there. Qt sends nothing for an interface that is not valid.
class DropDownPopupAccessible : public QAccessibleWidget
{
public:
    DropDownPopupAccessible(QAbstractItemView *view, QComboBox *list);
    ~DropDownPopupAccessible() override;

    // Serves the lists that the drop-down lists of the toolkit open; to be
    // installed with QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QAbstractItemView *view() const;

    QComboBox *m_list;
    // The interfaces of the entries, made as they are asked for and kept
    // while the list lives.
    mutable std::vector<QAccessible::Id> m_entries;
};

} // namespace toolkit

#endif // KELM_WIDGETS_DROPDOWNPOPUPACCESSIBLE_H
