#include "dropdownlist.h"

#include "dropdownlistaccessible.h"
#include "listpopupstyle.h"

namespace toolkit {

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    // Assistive tools learn the list's name from its own interface; installing
    // the factory again, for the next list, changes nothing.
    QAccessible::installFactory(&DropDownListAccessible::create);

    auto *style = new ListPopupStyle;
    style->setParent(this);
    setStyle(style);
}

} // namespace toolkit
