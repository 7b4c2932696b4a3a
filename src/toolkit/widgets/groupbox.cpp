/*
 * Sets up a plain group box, leaving its behaviour to QGroupBox.
 */
#include "groupbox.h"

namespace toolkit {

GroupBox::GroupBox(QWidget *parent)
    : QGroupBox(parent)
{
}

} // namespace toolkit
