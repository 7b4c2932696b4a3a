/*
 * Puts the frame around m_control or takes it away whenever the application's focus moves, with
 * followFocus deciding by whether the newly focused widget is the control or lies inside it.
 */
#include "focusframe.h"

#include <QAccessible>
#include <QApplication>

namespace toolkit {

FocusFrame::FocusFrame(QWidget *control)
    : QFocusFrame(control->parentWidget())
    , m_control(control)
{
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *focused) { followFocus(focused); });
}

void FocusFrame::followFocus(QWidget *focused)
{
    if (!m_control || !focused || (focused != m_control && !m_control->isAncestorOf(focused))) {
        setWidget(nullptr);
        return;
    }
    // A name the part already has is kept, including one given here earlier.
    if (focused != m_control && focused->accessibleName().isEmpty()) {
        if (QAccessibleInterface *control = QAccessible::queryAccessibleInterface(m_control))
            focused->setAccessibleName(control->text(QAccessible::Name));
    }
    setWidget(m_control);
}

} // namespace toolkit
