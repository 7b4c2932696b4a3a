#include "browsercomponent.h"

#include "resourcelimits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

#include <sys/resource.h>

namespace toolkit {

namespace {

constexpr char helperVariable[] = "QTWEBENGINEPROCESS_PATH";
constexpr char resourcesVariable[] = "QTWEBENGINE_RESOURCES_PATH";

// The places Qt WebEngine searches in order; a path the user set replaces them.
QStringList searchedPlaces(const char *variable, const QStringList &defaults)
{
    const QString fromUser = qEnvironmentVariable(variable);
    return fromUser.isEmpty() ? defaults : QStringList{fromUser};
}

// Qt WebEngine starts the first helper program that exists.
QString helperFault()
{
    const QString helperName = QStringLiteral("/QtWebEngineProcess");
    const QStringList candidates = searchedPlaces(
        helperVariable, {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + helperName,
                         QCoreApplication::applicationDirPath() + helperName});
    for (const QString &candidate : candidates) {
        const QFileInfo helper(candidate);
        if (!helper.exists())
            continue;
        if (helper.isFile() && helper.isExecutable())
            return QString();
        return QStringLiteral("Das Hilfsprogramm der Browser-Komponente ist nicht ausführbar: %1")
            .arg(candidate);
    }
    return QStringLiteral("Das Hilfsprogramm der Browser-Komponente fehlt: %1")
        .arg(candidates.join(QStringLiteral(", ")));
}

// Qt WebEngine takes the first place that holds its main resource file; the
// others beside it are loaded from there too, and without them Chromium fills
// the terminal with complaints.
QString resourcesFault()
{
    const QString dataPath = QLibraryInfo::path(QLibraryInfo::DataPath);
    const QStringList candidates
        = searchedPlaces(resourcesVariable, {dataPath + QStringLiteral("/resources"), dataPath,
                                             QCoreApplication::applicationDirPath()});
    for (const QString &candidate : candidates) {
        if (!QFileInfo(candidate + QStringLiteral("/qtwebengine_resources.pak")).isReadable())
            continue;
        for (const char *name : {"qtwebengine_resources_100p.pak", "qtwebengine_resources_200p.pak",
                                 "qtwebengine_devtools_resources.pak"}) {
            const QString file = candidate + QLatin1Char('/') + QLatin1String(name);
            if (!QFileInfo(file).isReadable())
                return QStringLiteral("Eine Ressource der Browser-Komponente fehlt: %1").arg(file);
        }
        return QString();
    }
    return QStringLiteral("Die Ressourcen der Browser-Komponente fehlen in %1")
        .arg(candidates.join(QStringLiteral(", ")));
}

// Chromium reserves address space by the gigabyte while it starts, and ends
// the process with SIGSEGV or SIGTRAP when a limit on it (as prlimit --as
// sets) refuses that: Qt WebEngine 6.4 does not start below 4 GiB. The
// renderer of a page, which has the same limit, reserves far more: below 41
// GiB it ends as soon as it starts, and the view could show no preview at
// all. The program asks for 48 GiB, which leaves room for that measure.
QString addressSpaceFault()
{
    constexpr rlim_t needed = rlim_t(48) << 30;
    rlimit addressSpace;
    if (getrlimit(RLIMIT_AS, &addressSpace) != 0 || addressSpace.rlim_cur == RLIM_INFINITY
        || addressSpace.rlim_cur >= needed)
        return QString();
    return QStringLiteral("Der Browser-Komponente steht zu wenig Adressraum zur Verfügung: %1 MiB "
                          "erlaubt, %2 MiB nötig")
        .arg(addressSpace.rlim_cur >> 20)
        .arg(needed >> 20);
}

// Chromium raises the browser process's own limit on open files to the hard
// limit as it starts, and from there opens some 45 more than the program has
// open before (measured: a limit of 55 works, 54 not, with 8 open); each of
// its helper processes keeps the soft limit and opens up to 28 (measured: a
// soft limit of 32 works, 28 not). Below either the browser ends the process
// with SIGTRAP or SIGSEGV, or no page is ever shown. The program asks for 52
// more under the hard limit, so that a limit of 64 still does, and 48 under
// the soft one.
QString openFilesFault()
{
    constexpr rlim_t neededByTheBrowser = 52;
    constexpr rlim_t neededByAHelper = 48;
    rlimit files;
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return QString();
    if (files.rlim_max != RLIM_INFINITY) {
        const rlim_t open = openFilesBelow(files.rlim_max);
        if (files.rlim_max < open + neededByTheBrowser)
            return limitShortage(
                QStringLiteral("Der Browser-Komponente stehen zu wenige offene Dateien zur Verfügung"),
                files.rlim_max, open, neededByTheBrowser);
    }
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < neededByAHelper)
        return QStringLiteral(
                   "Den Hilfsprogrammen der Browser-Komponente stehen zu wenige offene Dateien zur "
                   "Verfügung: %1 erlaubt, %2 nötig")
            .arg(files.rlim_cur)
            .arg(neededByAHelper);
    return QString();
}

// A limit on processes (as prlimit --nproc sets) counts every process and
// thread of the user on the machine, and the browser component starts some
// 42 of them as it starts and shows a page (measured on 15 cores: 45 left
// work, 44 not; on 2 cores 6 fewer). Under fewer the browser ends the process
// with SIGTRAP or the page's renderer cannot start. The program asks for 64
// beyond those the user runs already.
QString processesFault()
{
    constexpr rlim_t needed = 64;
    const ProcessesLeft left = processesLeft(needed);
    if (left.allow(needed))
        return QString();
    return limitShortage(QStringLiteral("Der Browser-Komponente stehen zu wenige Prozesse zur Verfügung"),
                         left.allowed, left.running, needed);
}

} // namespace

QString browserComponentFault()
{
    for (QString (*fault)() :
         {helperFault, resourcesFault, addressSpaceFault, openFilesFault, processesFault}) {
        const QString found = fault();
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void checkBrowserComponent()
{
    const QString fault = browserComponentFault();
    if (!fault.isEmpty()) {
        qWarning("%s", qPrintable(fault));
        throw BrowserError(browserComponentFailure());
    }
}

} // namespace toolkit
