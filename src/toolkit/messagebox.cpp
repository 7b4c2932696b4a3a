#include "messagebox.h"

#include "application.h"
#include "centredmessagebox.h"

namespace toolkit {

namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    Application *application = Application::instance();
    QWidget *previouslyActive = QApplication::activeWindow();
    CentredMessageBox box(icon, application->title(), text, QMessageBox::Ok);
    application->modalWindowShown(&box);
    box.exec();
    // The focus goes back to the window that had it before the box.
    if (previouslyActive)
        previouslyActive->activateWindow();
}

} // namespace

void showMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showErrorMessage(const QString &text)
{
    showBox(QMessageBox::Critical, text);
}

} // namespace toolkit
