#include "dropdownlist.h"

#include "listpopupstyle.h"

#include <QAbstractItemView>
#include <QAccessible>

namespace toolkit {

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    auto *style = new ListPopupStyle;
    style->setParent(this);
    setStyle(style);
}

// The list takes the focus as it opens, and Qt tells so of the list alone;
// the entry the keyboard is on, which a screen reader is to read, follows.
void DropDownList::showPopup()
{
    QComboBox::showPopup();
    const QModelIndex current = view()->currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !view()->hasFocus())
        return;
    QAccessibleEvent focus(view(), QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

} // namespace toolkit
