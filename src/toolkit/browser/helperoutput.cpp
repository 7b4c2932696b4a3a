#include "helperoutput.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace toolkit {

namespace {

// The stream on a copy of the descriptor, made close-on-exec so that no
// helper gets it, and the descriptor itself then on /dev/null. The stream
// stays where it is when either cannot be had. A stream for errors writes at
// once, as the C library's own does, so that nothing is lost when the
// program ends by a signal.
void moveOffDescriptor(FILE *&stream, int descriptor, int nothing, bool unbuffered)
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
    if (unbuffered)
        std::setvbuf(moved, nullptr, _IONBF, 0);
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
    moveOffDescriptor(stdout, STDOUT_FILENO, nothing, false);
    moveOffDescriptor(stderr, STDERR_FILENO, nothing, true);
    close(nothing);
}

} // namespace toolkit
