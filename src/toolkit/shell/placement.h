#ifndef KELM_SHELL_PLACEMENT_H
#define KELM_SHELL_PLACEMENT_H

#include <QPoint>
#include <QRect>
#include <QSize>

namespace toolkit {

class Form;

// Where a window's outer top-left corner stands on a screen: the screen's
// height divided by topDivisor, its width divided by leftDivisor, both rounded
// down. Nothing keeps the window on the screen.
QPoint placementOnScreen(const QSize &screen, int topDivisor, int leftDivisor);

// Where the outer top-left corner of a window of the given outer size stands
// when the window is centred on the screen; an odd pixel of spare room goes
// below and to the right of the window.
QPoint centredOnScreen(const QRect &screen, const QSize &window);

// Moves the form there on the primary display, top edge first; its size stays.
void placeOnScreen(Form *form, int topDivisor, int leftDivisor);

} // namespace toolkit

#endif // KELM_SHELL_PLACEMENT_H
