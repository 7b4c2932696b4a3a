/*
 * Works out window corners in whole pixels and moves a form to one.
 */
#include "placement.h"

#include "form.h"

namespace toolkit {

QPoint placementOnScreen(const QSize &screen, int topDivisor, int leftDivisor)
{
    // Neither divisor may be zero; 1920 x 1080 with divisors 4 and 3 gives (640, 270).
    return QPoint(screen.width() / leftDivisor, screen.height() / topDivisor);
}

QPoint centredOnScreen(const QRect &screen, const QSize &window)
{
    // A window wider than the screen starts left of it.
    return QPoint(screen.x() + (screen.width() - window.width()) / 2,
                  screen.y() + (screen.height() - window.height()) / 2);
}

void placeOnScreen(Form *form, int topDivisor, int leftDivisor)
{
    const QPoint corner = placementOnScreen(QSize(screenWidth(), screenHeight()), topDivisor, leftDivisor);
    form->setTop(corner.y());
    form->setLeft(corner.x());
}

} // namespace toolkit
