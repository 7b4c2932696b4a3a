/*
 * Clicks the button directly on Return or Enter and leaves other keys to QPushButton.
 */
#include "pushbutton.h"

#include <QKeyEvent>

namespace toolkit {

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Enter carries KeypadModifier, which must not count as a modifier here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace toolkit
