/*
 * Runs one program and drives its windows over an X connection opened at construction, so the
 * display has to be up before the object is made. Window and key work is left to the shared
 * display helpers, which get that connection and, where the end matters, the process.
 */
#include "programrun.h"

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>

namespace kelmtest {

ProgramRun::ProgramRun(const XDisplay &display)
    : m_connection(connectTo(display))
{
}

QProcess &ProgramRun::process()
{
    return m_program;
}

xcb_connection_t *ProgramRun::display() const
{
    return m_connection.get();
}

bool ProgramRun::start(const QString &programFile, const QProcessEnvironment &environment)
{
    // A failed connection shows up only here, before any process is started.
    if (xcb_connection_has_error(display()))
        return false;
    m_program.setProcessEnvironment(environment);
    m_program.start(programFile, QStringList());
    return m_program.waitForStarted();
}

bool ProgramRun::waitForFocus(const QByteArray &title, int timeout) const
{
    return QTest::qWaitFor([this, &title] { return hasKeyboardFocus(display(), title); }, timeout);
}

bool ProgramRun::waitForEnd(int timeout)
{
    return waitForProgramEnd(m_program, timeout);
}

bool ProgramRun::pressUntilEnd(uint32_t keySymbol, int timeout)
{
    // The next press comes only if the program has not ended half a second
    // after the last; its end is seen as it comes.
    constexpr int pressInterval = 500;
    const QDeadlineTimer deadline(timeout);
    while (m_program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (!pressKey(display(), keySymbol))
            return false;
        // With a timeout of 1200 the waits last at most 500, 500 and about 200 milliseconds.
        waitForProgramEnd(m_program, int(std::min<qint64>(pressInterval, deadline.remainingTime())));
    }
    // Asked afresh, since the program may end during the last wait, just as the deadline passes.
    return m_program.state() == QProcess::NotRunning;
}

bool ProgramRun::closeMainWindow()
{
    return closeAndWait(display(), mainWindowTitle, m_program);
}

} // namespace kelmtest
