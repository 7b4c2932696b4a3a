#include "groupbox.h"

#include "groupboxaccessible.h"

namespace toolkit {

GroupBox::GroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    // Installing the factory again, for the next box, changes nothing.
    QAccessible::installFactory(&GroupBoxAccessible::create);
}

} // namespace toolkit
