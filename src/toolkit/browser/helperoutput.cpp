#include "helperoutput.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace toolkit {

HelperOutput::HelperOutput()
{
    std::fflush(stdout);
    std::fflush(stderr);
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0)
        return;
    m_output = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    m_error = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_output >= 0)
        dup2(nothing, STDOUT_FILENO);
    if (m_error >= 0)
        dup2(nothing, STDERR_FILENO);
    close(nothing);
}

HelperOutput::~HelperOutput()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_output >= 0) {
        dup2(m_output, STDOUT_FILENO);
        close(m_output);
    }
    if (m_error >= 0) {
        dup2(m_error, STDERR_FILENO);
        close(m_error);
    }
}

} // namespace toolkit
