#include "pagewindowguard.h"

#include <QChildEvent>
#include <QWidget>

namespace toolkit {

PageWindowGuard::PageWindowGuard(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    view->installEventFilter(this);
}

// Every child of the view is watched from its birth, since a child may
// become a window only later, as a popup does; a window is seen to by each of
// its events until it shows.
bool PageWindowGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
    auto *child = static_cast<QWidget *>(watched);
    if (child->isWindow()) {
        if (!child->isVisible())
            keepOffTheScreen(child);
        else if (event->type() == QEvent::Show)
            refuse(child);
    }
    return QObject::eventFilter(watched, event);
}

// A window kept off the screen is never mapped, and so can neither be seen
// nor take the keyboard; nor does it use a dialog of the desktop's own. It
// must be so before it shows: Qt would make a window taken off the screen
// while it shows modal once more. A dialog is made modal right before it is
// shown, and is made modeless again on its way there: Qt leaves the other
// windows blocked once a modal window that was kept off the screen is hidden.
void PageWindowGuard::keepOffTheScreen(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_DontShowOnScreen))
        window->setAttribute(Qt::WA_DontShowOnScreen);
    if (window->windowModality() != Qt::NonModal)
        window->setWindowModality(Qt::NonModal);
}

// Qt makes a modal window modal, and opens a popup, right after it has shown
// it. The window is closed once its showing is done, so that the browser
// component hears of it as of a window the user closed, and Qt undoes both.
void PageWindowGuard::refuse(QWidget *window)
{
    QMetaObject::invokeMethod(
        window, [window] { window->close(); }, Qt::QueuedConnection);
}

} // namespace toolkit
