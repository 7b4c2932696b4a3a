#include "forms.h"

#include "application.h"
#include "browserhost.h"
#include "modalwatch.h"
#include "udcode.h"
#include "umain.h"

#include <QMessageBox>
#include <QTest>
#include <QWebEngineView>

namespace kelmtest {

Forms::Forms()
{
    toolkit::Application *application = toolkit::Application::instance();
    application->createForm(Form1);
    application->createForm(Form2);
}

Forms::~Forms()
{
    toolkit::Application::instance()->destroyForms();
    Form2 = nullptr;
    Form1 = nullptr;
}

void Forms::showMainWindow()
{
    Form1->show();
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        qWarning("the main window did not become active");
}

QWebEngineView *previewView()
{
    Form1->browser->start();
    return qobject_cast<QWebEngineView *>(Form1->browser->view());
}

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
