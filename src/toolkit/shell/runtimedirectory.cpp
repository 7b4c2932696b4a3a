#include "runtimedirectory.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace toolkit {

namespace {

const char runtimeVariable[] = "XDG_RUNTIME_DIR";

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    std::remove(path);
    return 0;
}

// Removes the directory at path once this process has ended, however it
// ends: a signal or a lost X connection (after which Qt calls exit()) run
// no destructor here. A child process waits for the end of a pipe that only
// this process holds open (helpers it starts do not inherit it), and removes
// the directory with everything in it; it stays out of the terminal and of
// the signals a terminal sends to the program's process group.
void removeAtTheEnd(const QByteArray &path)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t child = fork();
    if (child != 0) {
        close(ends[0]);
        if (child < 0)
            close(ends[1]);
        return;
    }
    close(ends[1]);
    for (const int sent : {SIGINT, SIGHUP, SIGTERM, SIGQUIT})
        std::signal(sent, SIG_IGN);
    const int nothing = open("/dev/null", O_RDWR);
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(nothing, standard);
    char byte;
    while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
    }
    nftw(path.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    _exit(0);
}

} // namespace

RuntimeDirectory::RuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty(runtimeVariable))
        return;
    auto directory
        = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelm_ttool-runtime-XXXXXX"));
    // Where none can be made, Qt's own fallback and its warning remain.
    if (!directory->isValid())
        return;
    qputenv(runtimeVariable, QFile::encodeName(directory->path()));
    removeAtTheEnd(QFile::encodeName(directory->path()));
    m_ownDirectory = std::move(directory);
}

RuntimeDirectory::~RuntimeDirectory()
{
    if (m_ownDirectory)
        qunsetenv(runtimeVariable);
}

} // namespace toolkit
