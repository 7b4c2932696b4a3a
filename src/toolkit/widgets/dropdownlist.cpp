#include "dropdownlist.h"

#include "listpopupstyle.h"

namespace toolkit {

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    auto *style = new ListPopupStyle;
    style->setParent(this);
    setStyle(style);
}

} // namespace toolkit
