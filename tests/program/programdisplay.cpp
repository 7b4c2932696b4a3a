/*
 * Pairs an X display with a temporary runtime directory; start() must succeed before a program is
 * given programEnvironment().
 */
#include "programdisplay.h"

namespace kelmtest {

bool ProgramDisplay::start()
{
    return m_runtimeDirectory.isValid() && m_display.start();
}

const XDisplay &ProgramDisplay::display() const
{
    return m_display;
}

QProcessEnvironment ProgramDisplay::programEnvironment() const
{
    return kelmtest::programEnvironment(m_display, m_runtimeDirectory.path());
}

} // namespace kelmtest
