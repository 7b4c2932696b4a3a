#include "application.h"

#include "buttonpanelaccessible.h"
#include "errorhandler.h"
#include "qttranslations.h"

namespace toolkit {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Qt asks the factory of its widgets, which comes with the application
    // object, before any installed earlier; this one, for the message boxes'
    // button panel, is asked first.
    QAccessible::installFactory(&ButtonPanelAccessible::create);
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

void Application::adoptForm(std::unique_ptr<Form> form)
{
    if (m_forms.empty())
        connect(form.get(), &Form::closed, this, &QCoreApplication::quit);
    m_forms.push_back(std::move(form));
}

} // namespace toolkit
