/*
 * Places a form at a fraction of the screen: 1920 by 1080 with topDivisor 4 and leftDivisor 3
 * gives (640, 270). Neither divisor may be zero.
 */
#include "toolkit/placement.h"

#include "toolkit/form.h"

namespace toolkit {

QPoint placementOnScreen(const QSize &screen, int topDivisor, int leftDivisor)
{
    return QPoint(screen.width() / leftDivisor, screen.height() / topDivisor);
}

void placeOnScreen(Form *form, int topDivisor, int leftDivisor)
{
    const QPoint corner =
        placementOnScreen(QSize(screenWidth(), screenHeight()), topDivisor, leftDivisor);
    form->setTop(corner.y());
    form->setLeft(corner.x());
}

} // namespace toolkit
