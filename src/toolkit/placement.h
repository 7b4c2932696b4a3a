#ifndef PLACEMENT_H
#define PLACEMENT_H

#include <QPoint>
#include <QSize>

namespace toolkit {

class Form;

// Where a window's outer top-left corner stands on a screen: the screen's
// height divided by topDivisor, its width divided by leftDivisor, both rounded
// down. Nothing keeps the window on the screen.
QPoint placementOnScreen(const QSize &screen, int topDivisor, int leftDivisor);

// Moves the form there on the primary display, top edge first; its size stays.
void placeOnScreen(Form *form, int topDivisor, int leftDivisor);

} // namespace toolkit

#endif // PLACEMENT_H
