/*
 * Presents the view inside an open drop-down list as a list whose children are the entries. The
 * factory function accepts a view only if it belongs to a DropDownList; the interface then takes
 * its name and entry count from that box, and focus and visibility from the view. Entry interfaces
 * are made on demand, kept by row and deleted with this interface.
 */
#include "dropdownpopupaccessible.h"

#include "dropdownentryaccessible.h"
#include "dropdownlist.h"

#include <QAbstractItemView>

namespace toolkit {

DropDownPopupAccessible::DropDownPopupAccessible(QAbstractItemView *view, QComboBox *list)
    : QAccessibleWidget(view, QAccessible::List)
    , m_list(list)
{
}

DropDownPopupAccessible::~DropDownPopupAccessible()
{
    for (const QAccessible::Id entry : m_entries) {
        if (entry)
            QAccessible::deleteAccessibleInterface(entry);
    }
}

// Qt's own list view inside the pop-up of a drop-down list of the toolkit.
QAccessibleInterface *DropDownPopupAccessible::create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QComboBoxListView"))
        return nullptr;
    auto *view = static_cast<QAbstractItemView *>(object);
    // The view sits below the box in the object tree, so the search climbs the parents. The
    // nearest DropDownList decides: the view must be the one it uses now, otherwise the result is
    // null.
    for (QObject *above = view->parent(); above; above = above->parent()) {
        if (auto *list = qobject_cast<DropDownList *>(above))
            return list->view() == view ? new DropDownPopupAccessible(view, list) : nullptr;
    }
    return nullptr;
}

bool DropDownPopupAccessible::isValid() const
{
    // The view outlives each opening, so a closed list has to be declared invalid here.
    return QAccessibleWidget::isValid() && view()->isVisible();
}

QString DropDownPopupAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // The box's own interface is asked, so the open list bears the same name as the box.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_list);
        return list ? list->text(QAccessible::Name) : QString();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State DropDownPopupAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The focus is on the list only while no entry is current; otherwise the entry reports it in
    // its own state().
    state.focused = view()->hasFocus() && !view()->currentIndex().isValid();
    return state;
}

int DropDownPopupAccessible::childCount() const
{
    return m_list->count();
}

QAccessibleInterface *DropDownPopupAccessible::child(int index) const
{
    // The index is the row, which DropDownList::showPopup() relies on when it sends its focus
    // event with the row as the child.
    if (index < 0 || index >= m_list->count())
        return nullptr;
    if (m_entries.size() <= size_t(index))
        m_entries.resize(size_t(index) + 1, 0);
    QAccessible::Id &entry = m_entries[size_t(index)];
    // With the view as owner, these interfaces are separate from those the box makes for the same
    // rows, and can report the focus.
    if (!entry)
        entry = QAccessible::registerAccessibleInterface(new DropDownEntryAccessible(m_list, index, view()));
    return QAccessible::accessibleInterface(entry);
}

int DropDownPopupAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    for (size_t index = 0; index < m_entries.size(); ++index) {
        // Rows removed since their interface was made are no longer children.
        if (m_entries[index] == id && int(index) < m_list->count())
            return int(index);
    }
    return -1;
}

QAccessibleInterface *DropDownPopupAccessible::childAt(int x, int y) const
{
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface *entry = child(index);
        if (entry->rect().contains(x, y))
            return entry;
    }
    return nullptr;
}

QAbstractItemView *DropDownPopupAccessible::view() const
{
    return static_cast<QAbstractItemView *>(widget());
}

} // namespace toolkit
