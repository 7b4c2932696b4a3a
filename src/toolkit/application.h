#ifndef APPLICATION_H
#define APPLICATION_H

#include <QApplication>

#include <functional>

namespace toolkit {

class Form;

// The program's application object. It prepares the browser component before
// any widget exists, creates the forms, keeps track of which form is the
// program's active one (for the forms' activation events) and runs the event
// loop until the main form is closed.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    static Application *instance();

    // Creates a form of class FormClass, stores it in reference and then runs
    // the form's creation handler, which can already reach the form through
    // reference. The first form created is the main form.
    template<typename FormClass>
    void createForm(FormClass *&reference)
    {
        FormClass *form = new FormClass;
        reference = form;
        formCreated(form);
    }

    // Shows the main form and dispatches events until it is closed.
    int run();

    Form *mainForm() const;
    Form *activeForm() const;

    // The title the program has without setting one (see applicationTitle).
    QString title() const;

    // Tests install a hook that is called from inside the modal loop of every
    // form or message box shown modally, so that they can inspect and close it.
    using ModalHook = std::function<void(QWidget *modalWindow)>;
    void setModalHook(ModalHook hook);
    void modalWindowShown(QWidget *modalWindow);

private:
    friend class Form;

    static int &prepareBrowserComponent(int &argc);
    void formCreated(Form *form);
    void formWindowActivated(Form *form);
    void activateFormExplicitly(Form *form);
    void restoreActiveForm(Form *form);
    void formDestroyed(Form *form);

    Form *m_mainForm = nullptr;
    Form *m_activeForm = nullptr;
    ModalHook m_modalHook;
};

} // namespace toolkit

#endif // APPLICATION_H
