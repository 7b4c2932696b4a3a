#include "helperoutput.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace toolkit {

void keepHelpersOffTheTerminal()
{
    std::fflush(stderr);
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0)
        return;
    // The copy is close-on-exec, so that no helper gets it.
    const int terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    FILE *moved = terminal < 0 ? nullptr : fdopen(terminal, "w");
    if (moved == nullptr) {
        if (terminal >= 0)
            close(terminal);
    } else if (dup2(nothing, STDERR_FILENO) == STDERR_FILENO) {
        // Unbuffered, as the C library's own stream for errors is, so that
        // nothing said before an end by a signal is lost.
        std::setvbuf(moved, nullptr, _IONBF, 0);
        stderr = moved;
    } else {
        std::fclose(moved);
    }
    close(nothing);
}

} // namespace toolkit
