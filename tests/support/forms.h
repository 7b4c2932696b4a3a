#ifndef FORMS_H
#define FORMS_H

#include <QString>

#include <functional>
#include <vector>

class QWebEngineView;
class QWidget;

namespace kelmtest {

// Creates the main window and the code window as the program does at
// start-up, and destroys both when it goes out of scope.
class Forms
{
public:
    Forms();
    ~Forms();

    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    // Shows the main window as the event loop does at start and waits until
    // it is active.
    void showMainWindow();
};

// The main window's browser view, started now unless it has started, as by
// the window's first paint or its first preview.
QWebEngineView *previewView();

// A message box that was shown modally and closed by ModalWindows.
struct ShownMessage
{
    QString caption;
    QString text;
    bool errorIcon = false;
};

// Stands in for the user at every modal window while it lives: a message box
// is recorded and closed; the code window is handed to onCodeWindow (which may
// act in it) and then closed by its title bar unless the callback closed it.
class ModalWindows
{
public:
    ModalWindows();
    ~ModalWindows();

    ModalWindows(const ModalWindows &) = delete;
    ModalWindows &operator=(const ModalWindows &) = delete;

    std::function<void(QWidget *codeWindow)> onCodeWindow;

    std::vector<ShownMessage> messages;
    int codeWindowShowings = 0;

private:
    void handle(QWidget *window);
};

} // namespace kelmtest

#endif // FORMS_H
