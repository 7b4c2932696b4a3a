#ifndef KELM_TESTSHELL_MODALWINDOWS_H
#define KELM_TESTSHELL_MODALWINDOWS_H

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace kelmtest {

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
// A check that fails in the callback returns from the callback alone, so the
// test asks QTest::currentTestFailed() once the window is closed.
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

#endif // KELM_TESTSHELL_MODALWINDOWS_H
