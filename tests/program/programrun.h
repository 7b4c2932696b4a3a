#ifndef KELMTEST_PROGRAMRUN_H
#define KELMTEST_PROGRAMRUN_H

#include "xdisplay.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace kelmtest {

// One run of the built program on a test's display, with a connection of the
// test's own to the display, through which the test looks at, types into and
// closes the program's windows as a user does.
class ProgramRun
{
public:
    explicit ProgramRun(const XDisplay &display);

    QProcess &process();
    xcb_connection_t *display() const;

    // Starts the program file in the environment; false if the display
    // cannot be reached or the program does not start.
    bool start(const QString &programFile, const QProcessEnvironment &environment);

    // Waits until the window with this title has the keyboard focus, so
    // that the keys the test types next go to it; false if it has not within
    // the time.
    bool waitForFocus(const QByteArray &title, int timeout) const;

    // Waits until the program has ended; false if it has not within the time.
    bool waitForEnd(int timeout);

    // Presses the key until the program ends, as for a message box that may
    // take the focus before it takes keys; false if it has not ended within
    // the time, or the key is missing.
    bool pressUntilEnd(uint32_t keySymbol, int timeout);

    // Asks the main window to close and waits until the program has ended;
    // false if there is no main window.
    bool closeMainWindow();

private:
    XcbConnection m_connection;
    QProcess m_program;
};

} // namespace kelmtest

#endif // KELMTEST_PROGRAMRUN_H
