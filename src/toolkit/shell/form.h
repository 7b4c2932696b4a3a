#ifndef KELM_SHELL_FORM_H
#define KELM_SHELL_FORM_H

#include <QWidget>

class QEventLoop;

namespace toolkit {

enum class ModalResult { Cancel };

// A top-level window of the program with a fixed single border, a system menu
// and a minimise button. Its controls are laid out in pixels for a font whose
// text is 13 pixels high and scaled when the font measures otherwise.
//
// A form raises created() once, after its controls exist, and activated()
// whenever it becomes the program's active form while no form, or another form
// that was not shown modally, was active before. Focus coming back after a
// modal window above it closes, and the user returning from another program,
// raise nothing.
class Form : public QWidget
{
    Q_OBJECT

public:
    // A form of type Qt::Dialog is one the program shows only modally: the
    // window manager then keeps it above the form it was opened from, and
    // taskbars show no entry of its own.
    explicit Form(QWidget *parent = nullptr, Qt::WindowType type = Qt::Window);

    // Raises created(), once: called by whoever made the form, after its
    // constructor has wired the handlers and the program's reference to the
    // form is set.
    void finishCreation();

    // Sets the window font, scales the controls if its text is not 13 pixels
    // high, and fixes the client area at the designed size (scaled likewise).
    // The designed size is the form's size as its generated setupUi() left it,
    // so this is called once, right after setupUi().
    void applyDesignedLayout();

    // The same layout for another window font, as on a system where the
    // designed font is missing and a font of another height stands in.
    void applyLayoutForFont(const QFont &windowFont);

    // Shows the form modally, transient for the form that was active (or the
    // main form), and returns once it is closed, whichever way.
    ModalResult showModal();

    // Moves the focus to the control at once while the form is active, and
    // gives it back to that control whenever the form becomes active again.
    void setActiveControl(QWidget *control);

    // Move the window's outer top-left corner on the screen.
    void setTop(int top);
    void setLeft(int left);

    // The form that became the program's active one last.
    static Form *activeForm();

signals:
    void created();
    void activated();
    // The user or the program closed the form while it was not shown modally.
    void closed();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void becomeActive();
    static void setActiveForm(Form *form);

    QEventLoop *m_modalLoop = nullptr;
    bool m_created = false;
};

// Tells the window system, before the window is first shown, that a window
// the program shows modally belongs to the program's active form, or, while
// no form has become active yet, to the main form: a compositor that
// activates no window by itself (as a headless one) leaves the main form
// inactive. The window manager then keeps the window above that form.
void setTransientForOwningForm(QWidget *modalWindow);

// The size of the primary display as a whole, read afresh at every call.
int screenWidth();
int screenHeight();

} // namespace toolkit

#endif // KELM_SHELL_FORM_H
