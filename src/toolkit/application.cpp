#include "toolkit/application.h"

#include "report/previewfile.h"
#include "toolkit/applicationtitle.h"
#include "toolkit/form.h"
#include "toolkit/webbrowser.h"

#include <QMetaObject>

#include <unistd.h>

namespace toolkit {

Application::Application(int &argc, char **argv)
    : QApplication(prepareBrowserComponent(argc), argv)
{
    // The main form ends the program when it is closed, not the last window.
    setQuitOnLastWindowClosed(false);
}

// Runs before the QApplication base exists: the browser component must know
// its URL scheme and graphics sharing before the first widget is made.
int &Application::prepareBrowserComponent(int &argc)
{
    // Chromium refuses to start as root with its sandbox, as on CI machines;
    // every other user keeps the sandbox.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebBrowser::registerUrlScheme();
    return argc;
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

int Application::run()
{
    m_mainForm->show();
    m_mainForm->activateWindow();
    return exec();
}

Form *Application::mainForm() const
{
    return m_mainForm;
}

Form *Application::activeForm() const
{
    return m_activeForm;
}

// Named by the native path: applicationFilePath() comes back empty when a
// folder's name is no UTF-8.
QString Application::title() const
{
    try {
        return applicationTitle(report::shownPath(report::programFilePath()));
    } catch (const Error &) {
        return applicationTitle(applicationFilePath());
    }
}

void Application::setModalHook(ModalHook hook)
{
    m_modalHook = std::move(hook);
}

void Application::modalWindowShown(QWidget *modalWindow)
{
    if (!m_modalHook)
        return;
    ModalHook hook = m_modalHook;
    QMetaObject::invokeMethod(
        modalWindow, [hook, modalWindow] { hook(modalWindow); }, Qt::QueuedConnection);
}

void Application::formCreated(Form *form)
{
    if (!m_mainForm)
        m_mainForm = form;
    emit form->created();
}

void Application::formWindowActivated(Form *form)
{
    if (form != m_activeForm && form->isVisible())
        activateFormExplicitly(form);
}

void Application::activateFormExplicitly(Form *form)
{
    m_activeForm = form;
    emit form->activated();
}

void Application::restoreActiveForm(Form *form)
{
    m_activeForm = form;
}

void Application::formDestroyed(Form *form)
{
    if (m_activeForm == form)
        m_activeForm = nullptr;
    if (m_mainForm == form)
        m_mainForm = nullptr;
}

} // namespace toolkit
