#include "modalwindows.h"

#include "modalwatch.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>

namespace kelmtest {

ModalWindows::ModalWindows()
{
    toolkit::setModalWatcher([this](QWidget *window) { handle(window); });
}

ModalWindows::~ModalWindows()
{
    toolkit::setModalWatcher(nullptr);
}

void ModalWindows::handle(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        messages.push_back({box->windowTitle(), box->text(), box->icon() == QMessageBox::Critical});
        box->accept();
        return;
    }
    ++codeWindowShowings;
    // Qt counts a window that belongs to another as active while its owner
    // is, so the user acts only once the window has the focus itself.
    if (!QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }))
        qWarning("the code window did not get the focus");
    if (onCodeWindow)
        onCodeWindow(window);
    if (window->isVisible())
        window->close();
}

} // namespace kelmtest
