#ifndef APPLICATION_H
#define APPLICATION_H

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

class Form;

// The program's application object. It prepares the browser component before
// any widget exists, owns the forms, knows which form is the program's active
// one and runs the event loop until the main form is closed.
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
    // main form.
    template<typename FormClass>
    void createForm(FormClass *&reference)
    {
        auto form = std::make_unique<FormClass>();
        reference = form.get();
        m_forms.push_back(std::move(form));
        reference->finishCreation();
    }

    // Shows the main form and dispatches events until it is closed; then
    // destroys the forms.
    int run();

    // Destroys the forms, the last created first, while the browser component
    // their views use still exists.
    void destroyForms();

    Form *mainForm() const;

    // The form that became the program's active one last; the forms keep it.
    Form *activeForm() const;
    void setActiveForm(Form *form);

    // The title the program has without setting one (see applicationTitle).
    QString title() const;

    // Tests install a hook that is called from inside the modal loop of every
    // form or message box shown modally, so that they can inspect and close it.
    using ModalHook = std::function<void(QWidget *modalWindow)>;
    void setModalHook(ModalHook hook);
    void modalWindowShown(QWidget *modalWindow);

private:
    std::vector<std::unique_ptr<Form>> m_forms;
    QPointer<Form> m_activeForm;
    ModalHook m_modalHook;
};

} // namespace toolkit

#endif // APPLICATION_H
