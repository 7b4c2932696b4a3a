/*
 * Draws a groove by fixing the frame style at construction.
 */
#include "bevel.h"

namespace toolkit {

Bevel::Bevel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

} // namespace toolkit
