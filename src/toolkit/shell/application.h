#ifndef KELM_SHELL_APPLICATION_H
#define KELM_SHELL_APPLICATION_H

#include "form.h"

#include <QApplication>

#include <memory>
#include <vector>

namespace toolkit {

// The program's application object. It owns the forms and runs the event
// loop until the main form, the first one created, is closed.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance();

    // Creates a form of class FormClass, stores it in reference and then runs
    // the form's creation handler, which can already reach the form through
    // reference. The application owns the form; the first form created is the
    // main form, and closing it ends the event loop.
    template<typename FormClass>
    void createForm(FormClass *&reference)
    {
        auto form = std::make_unique<FormClass>();
        reference = form.get();
        adoptForm(std::move(form));
        reference->finishCreation();
    }

    // Shows the main form and dispatches events until it is closed; then
    // destroys the forms.
    int run();

    // Destroys the forms, the last created first, while the browser component
    // their views use still exists.
    void destroyForms();

    Form *mainForm() const;

private:
    void adoptForm(std::unique_ptr<Form> form);

    std::vector<std::unique_ptr<Form>> m_forms;
};

} // namespace toolkit

#endif // KELM_SHELL_APPLICATION_H
