/*
 * Answers for one row of a combo box by reading the box anew at each call, so nothing here needs
 * updating when entries change. Every answer about the entry rests on isValid(), and the place on
 * the screen and the focus also on whether the list is open.
 */
#include "dropdownentryaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWindow>

namespace toolkit {

DropDownEntryAccessible::DropDownEntryAccessible(QComboBox *list, int row, QWidget *owner)
    : m_list(list)
    , m_row(row)
    , m_owner(owner)
{
}

bool DropDownEntryAccessible::isValid() const
{
    // The row is fixed, so the entry turns invalid when the list shrinks to m_row entries or
    // fewer, and valid again when it grows back.
    return m_list && m_row < m_list->count();
}

QObject *DropDownEntryAccessible::object() const
{
    return nullptr;
}

QWindow *DropDownEntryAccessible::window() const
{
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface *DropDownEntryAccessible::parent() const
{
    return m_owner ? QAccessible::queryAccessibleInterface(m_owner) : nullptr;
}

QAccessibleInterface *DropDownEntryAccessible::child(int) const
{
    return nullptr;
}

int DropDownEntryAccessible::childCount() const
{
    return 0;
}

int DropDownEntryAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *DropDownEntryAccessible::childAt(int, int) const
{
    return nullptr;
}

QString DropDownEntryAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return QString();
    return m_list->itemText(m_row);
}

void DropDownEntryAccessible::setText(QAccessible::Text, const QString &) {}

QRect DropDownEntryAccessible::rect() const
{
    // isShown() uses m_list unchecked, so isValid() has to come first. The empty rectangle of a
    // closed list contains no point, which makes the childAt() searches of both owners pass over
    // the entry.
    if (!isValid() || !isShown())
        return QRect();
    QAbstractItemView *view = m_list->view();
    const QRect area = view->visualRect(m_list->model()->index(m_row, m_list->modelColumn()));
    return QRect(view->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role DropDownEntryAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State DropDownEntryAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = m_list->currentIndex() == m_row;
    state.offscreen = !isShown();
    QAbstractItemView *view = m_list->view();
    // The same row can have two interfaces, one owned by the box and one by the open list; only
    // the latter may claim the focus.
    state.focused = m_owner == view && isShown() && view->hasFocus() && view->currentIndex().row() == m_row;
    return state;
}

bool DropDownEntryAccessible::isShown() const
{
    return m_list->view()->isVisible();
}

} // namespace toolkit
