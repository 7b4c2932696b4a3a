#include "resourcelimits.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>

namespace toolkit {

namespace {

// The first number of the line of a process's status in /proc that the
// field begins, or -1.
long statusField(const QByteArray &status, const QByteArray &field)
{
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith(field))
            continue;
        bool number = false;
        const long value = line.mid(field.size()).simplified().split(' ').value(0).toLong(&number);
        return number ? value : -1;
    }
    return -1;
}

// The processes and threads running for the user on the whole machine.
rlim_t tasksOf(uid_t user)
{
    DIR *processes = opendir("/proc");
    if (!processes)
        return 0;
    rlim_t count = 0;
    while (const dirent *entry = readdir(processes)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        QFile statusFile(QStringLiteral("/proc/%1/status").arg(QLatin1String(entry->d_name)));
        if (!statusFile.open(QIODevice::ReadOnly))
            continue;
        const QByteArray status = statusFile.readAll();
        const long threads = statusField(status, "Threads:");
        if (threads > 0 && statusField(status, "Uid:") == long(user))
            count += rlim_t(threads);
    }
    closedir(processes);
    return count;
}

// The processes and threads running on the whole machine, from the count the
// kernel keeps of them, or RLIM_INFINITY if it cannot be read.
rlim_t tasksOnTheMachine()
{
    QFile loadFile(QStringLiteral("/proc/loadavg"));
    if (!loadFile.open(QIODevice::ReadOnly))
        return RLIM_INFINITY;
    // "0.20 0.18 0.12 1/80 11206": the number after the "/" counts them.
    const QByteArray tasks = loadFile.readAll().split(' ').value(3);
    bool number = false;
    const qulonglong count = tasks.mid(tasks.indexOf('/') + 1).toULongLong(&number);
    return number ? rlim_t(count) : RLIM_INFINITY;
}

} // namespace

bool ProcessesLeft::allow(rlim_t more) const
{
    return allowed == RLIM_INFINITY || (allowed > running && allowed - running >= more);
}

QString limitShortage(const QString &cause, rlim_t allowed, rlim_t inUse, rlim_t more)
{
    return QStringLiteral("%1: %2 erlaubt, %3 in Gebrauch, %4 weitere nötig")
        .arg(cause)
        .arg(allowed)
        .arg(inUse)
        .arg(more);
}

ProcessesLeft processesLeft(rlim_t more)
{
    rlimit processes;
    if (getrlimit(RLIMIT_NPROC, &processes) != 0 || processes.rlim_cur == RLIM_INFINITY || getuid() == 0)
        return {};
    // Counting the user's own reads the status of every process; most limits
    // leave room for all the machine runs.
    const rlim_t onTheMachine = tasksOnTheMachine();
    if (onTheMachine != RLIM_INFINITY && processes.rlim_cur >= onTheMachine + more)
        return {processes.rlim_cur, onTheMachine};
    return {processes.rlim_cur, tasksOf(getuid())};
}

rlim_t openFilesBelow(rlim_t descriptor)
{
    DIR *descriptors = opendir("/proc/self/fd");
    if (!descriptors)
        return 0;
    rlim_t count = 0;
    while (const dirent *entry = readdir(descriptors)) {
        if (entry->d_name[0] == '.')
            continue;
        const int number = std::atoi(entry->d_name);
        if (number != dirfd(descriptors) && rlim_t(number) < descriptor)
            ++count;
    }
    closedir(descriptors);
    return count;
}

QString applicationLimitsFault()
{
    // The application object starts two threads, one of them reading the X
    // connection, and opens five files (the X connection, pipes of the event
    // loop, the font configuration): without them no window is ever drawn,
    // or the process ends at once (measured: with 6 descriptors free the
    // error box comes and goes, with 5 it stays black).
    constexpr rlim_t applicationThreads = 2;
    constexpr rlim_t applicationFiles = 8;
    const ProcessesLeft processes = processesLeft(applicationThreads);
    if (!processes.allow(applicationThreads))
        return limitShortage(QStringLiteral("Zu wenige Prozesse, um das Programm zu starten"),
                             processes.allowed, processes.running, applicationThreads);
    rlimit files;
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return QString();
    const rlim_t open = openFilesBelow(files.rlim_cur);
    if (files.rlim_cur >= open + applicationFiles)
        return QString();
    return limitShortage(QStringLiteral("Zu wenige offene Dateien, um das Programm zu starten"),
                         files.rlim_cur, open, applicationFiles);
}

} // namespace toolkit
