#ifndef KELM_SHELL_RESOURCELIMITS_H
#define KELM_SHELL_RESOURCELIMITS_H

#include <QString>

#include <sys/resource.h>

namespace toolkit {

// What a limit on processes (as prlimit --nproc sets) leaves the program. It
// counts every process and thread of the user on the whole machine, not only
// the program's, and threads as much as processes.
struct ProcessesLeft
{
    // The soft limit, or RLIM_INFINITY where none holds, as for the root
    // user, whom the kernel does not hold to it.
    rlim_t allowed = RLIM_INFINITY;
    // The user's processes and threads running now, counted only where the
    // limit might not leave room for all the machine runs.
    rlim_t running = 0;

    // Whether the limit leaves room for this many more.
    bool allow(rlim_t more) const;
};

// The line that tells, after the text of the cause, what a limit allows,
// what is in use and how many more are needed.
QString limitShortage(const QString &cause, rlim_t allowed, rlim_t inUse, rlim_t more);

// Reads the limit, and counts the user's processes and threads if the limit
// might not allow this many more.
ProcessesLeft processesLeft(rlim_t more);

// The files this process has open with a descriptor below the number: a
// limit on open files (as prlimit --nofile sets) leaves a new file only the
// descriptors below it that are free.
rlim_t openFilesBelow(rlim_t descriptor);

// Why the application object could not start here, or could show no window,
// not even the error box, under the limits on processes and open files, in
// one line; empty if it can.
QString applicationLimitsFault();

} // namespace toolkit

#endif // KELM_SHELL_RESOURCELIMITS_H
