#ifndef KELMTEST_PROGRAMDISPLAY_H
#define KELMTEST_PROGRAMDISPLAY_H

#include "xdisplay.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kelmtest {

// What a test that starts the built program keeps for all its runs: an X
// display of its own and a session runtime directory that lives as long as
// the display, as a desktop session gives its programs.
class ProgramDisplay
{
public:
    // Starts the display and returns whether both it and the runtime
    // directory are there.
    bool start();

    const XDisplay &display() const;

    // The environment a program started on the display gets: the display and
    // the runtime directory, the rest as the test's own.
    QProcessEnvironment programEnvironment() const;

private:
    XDisplay m_display;
    QTemporaryDir m_runtimeDirectory;
};

} // namespace kelmtest

#endif // KELMTEST_PROGRAMDISPLAY_H
