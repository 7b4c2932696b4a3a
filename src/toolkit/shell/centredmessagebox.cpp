#include "centredmessagebox.h"

#include "placement.h"

#include <QApplication>
#include <QScreen>

namespace toolkit {

namespace {

// The frame a window manager puts around a window is known only once the
// window is shown; until then the frame of another shown window of the
// program stands in for it.
QMargins expectedFrame(const QWidget *window)
{
    if (window->frameGeometry() != window->geometry())
        return QMargins(window->geometry().left() - window->frameGeometry().left(),
                        window->geometry().top() - window->frameGeometry().top(),
                        window->frameGeometry().right() - window->geometry().right(),
                        window->frameGeometry().bottom() - window->geometry().bottom());
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other != window && other->isVisible() && other->frameGeometry() != other->geometry())
            return expectedFrame(other);
    }
    return QMargins();
}

} // namespace

CentredMessageBox::CentredMessageBox(Icon icon, const QString &title, const QString &text,
                                     StandardButtons buttons)
    : QMessageBox(icon, title, text, buttons)
{
}

void CentredMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    const QMargins frame = expectedFrame(this);
    const QPoint frameCorner
        = centredOnScreen(QGuiApplication::primaryScreen()->geometry(), size().grownBy(frame));
    setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), size()));
}

} // namespace toolkit
