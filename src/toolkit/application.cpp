#include "application.h"

#include "applicationtitle.h"
#include "browsercomponent.h"
#include "errorhandler.h"
#include "form.h"
#include "programfile.h"
#include "qttranslations.h"

#include <QMetaObject>

namespace toolkit {

namespace {

// Runs before the QApplication base exists: the browser component reads its
// settings when the first widget is made.
int &withBrowserComponentPrepared(int &argc)
{
    prepareBrowserComponent();
    return argc;
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(withBrowserComponentPrepared(argc), argv)
{
    // The main form ends the program when it is closed, not the last window.
    setQuitOnLastWindowClosed(false);
    // Without them the program goes on with Qt's English texts.
    guarded([this] { installGermanQtTranslations(this); });
}

Application::~Application()
{
    destroyForms();
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

int Application::run()
{
    Form *main = mainForm();
    main->show();
    main->activateWindow();
    const int exitCode = exec();
    destroyForms();
    return exitCode;
}

void Application::destroyForms()
{
    while (!m_forms.empty()) {
        const std::unique_ptr<Form> last = std::move(m_forms.back());
        m_forms.pop_back();
    }
}

Form *Application::mainForm() const
{
    return m_forms.empty() ? nullptr : m_forms.front().get();
}

Form *Application::activeForm() const
{
    return m_activeForm;
}

void Application::setActiveForm(Form *form)
{
    m_activeForm = form;
}

// Named by the native path: applicationFilePath() comes back empty when a
// folder's name is no UTF-8.
QString Application::title() const
{
    const QByteArray programFile = programFilePath();
    if (programFile.isEmpty())
        return applicationTitle(applicationFilePath());
    return applicationTitle(QString::fromUtf8(programFile));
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

} // namespace toolkit
