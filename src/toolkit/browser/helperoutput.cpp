#include "helperoutput.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace toolkit {

namespace {

// The stream on a copy of the descriptor, made close-on-exec so that no
// helper gets it, and the descriptor itself then on /dev/null. The stream
// stays where it is when either cannot be had.
void moveOffDescriptor(FILE *&stream, int descriptor, int nothing)
{
    std::fflush(stream);
    const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return;
    FILE *moved = fdopen(copy, "w");
    if (moved == nullptr) {
        close(copy);
        return;
    }
    if (dup2(nothing, descriptor) != descriptor) {
        std::fclose(moved);
        return;
    }
    stream = moved;
}

} // namespace

void keepHelpersOffTheTerminal()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0)
        return;
    moveOffDescriptor(stdout, STDOUT_FILENO, nothing);
    moveOffDescriptor(stderr, STDERR_FILENO, nothing);
    close(nothing);
}

} // namespace toolkit
