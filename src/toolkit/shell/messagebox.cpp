#include "messagebox.h"

#include "applicationtitle.h"
#include "centredmessagebox.h"
#include "form.h"
#include "modalwatch.h"

#include <QApplication>

namespace toolkit {

namespace {

// A message can quote a whole text the user pasted, which may be a megabyte:
// laying that out would freeze the program for seconds, and no box could show
// it. Beyond this length the box shows the message's beginning and end.
constexpr qsizetype longestShownMessage = 1000;

QString shownMessage(const QString &text)
{
    if (text.size() <= longestShownMessage)
        return text;
    const qsizetype half = longestShownMessage / 2;
    return text.left(half) + QChar(0x2026) + text.right(half);
}

void showBox(QMessageBox::Icon icon, const QString &text)
{
    QWidget *previouslyActive = QApplication::activeWindow();
    CentredMessageBox box(icon, programTitle(), shownMessage(text), QMessageBox::Ok);
    setTransientForOwningForm(&box);
    modalWindowShown(&box);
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
