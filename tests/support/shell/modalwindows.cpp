#include "modalwindows.h"

#include "modalwatch.h"

#include <QMessageBox>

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
    if (onCodeWindow)
        onCodeWindow(window);
    if (window->isVisible())
        window->close();
}

} // namespace kelmtest
