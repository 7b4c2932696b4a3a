#include "popupfocusfilter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace toolkit {

namespace {

bool isPopup(const QWindow *window)
{
    return window && window->type() == Qt::Popup;
}

} // namespace

PopupFocusFilter::PopupFocusFilter(QWindow *window)
    : QObject(window)
    , m_focusWindow(QGuiApplication::focusWindow())
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow *focusWindow) { m_focusWindow = focusWindow; });
    window->installEventFilter(this);
}

// The focus leaves for a pop-up, which is the focus window by then, or comes
// back from the one that still is.
bool PopupFocusFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::FocusOut && isPopup(QGuiApplication::focusWindow()))
            return true;
        if (event->type() == QEvent::FocusIn && isPopup(m_focusWindow))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace toolkit
