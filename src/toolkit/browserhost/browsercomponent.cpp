#include "browsercomponent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

namespace toolkit {

namespace {

constexpr char chromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char helperVariable[] = "QTWEBENGINEPROCESS_PATH";
constexpr char resourcesVariable[] = "QTWEBENGINE_RESOURCES_PATH";
constexpr char mesaShaderCacheVariable[] = "MESA_SHADER_CACHE_DISABLE";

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
        helperVariable,
        {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + helperName,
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
    const QStringList candidates = searchedPlaces(
        resourcesVariable,
        {dataPath + QStringLiteral("/resources"), dataPath, QCoreApplication::applicationDirPath()});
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

// Qt WebEngine's report of its start reads the OpenGL context it expects of
// a program that links it, which the program, loading it late, does not
// make: the report stays off, whatever the logging rules say.
QLoggingCategory::CategoryFilter &earlierCategoryFilter()
{
    static QLoggingCategory::CategoryFilter filter = nullptr;
    return filter;
}

// Called for every category there is already while it is being installed,
// before the earlier filter is known: those keep what that filter set.
void filterCategory(QLoggingCategory *category)
{
    if (earlierCategoryFilter())
        earlierCategoryFilter()(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

// Chromium reserves address space by the gigabyte while it starts, and ends
// the process with SIGSEGV or SIGTRAP when a limit on it (as prlimit --as
// sets) refuses that: Qt WebEngine 6.4 does not start below 4 GiB.
QString addressSpaceFault()
{
    constexpr rlim_t needed = rlim_t(4) << 30;
    rlimit addressSpace;
    if (getrlimit(RLIMIT_AS, &addressSpace) != 0 || addressSpace.rlim_cur == RLIM_INFINITY
        || addressSpace.rlim_cur >= needed)
        return QString();
    return QStringLiteral("Der Browser-Komponente steht zu wenig Adressraum zur Verfügung: %1 MiB "
                          "erlaubt, %2 MiB nötig")
            .arg(addressSpace.rlim_cur >> 20)
            .arg(needed >> 20);
}

} // namespace

void prepareBrowserComponent()
{
    QByteArray flags = qgetenv(chromiumFlagsVariable);
    if (!qEnvironmentVariableIsSet(chromiumFlagsVariable))
        flags = QByteArrayLiteral("--disable-gpu --log-level=3");
    // Chromium refuses to start as root with its sandbox, as on CI machines.
    // The switch, unlike QTWEBENGINE_DISABLE_SANDBOX, is not announced.
    if (geteuid() == 0)
        flags += QByteArrayLiteral(" --no-sandbox");
    qputenv(chromiumFlagsVariable, flags.trimmed());
    if (!earlierCategoryFilter())
        earlierCategoryFilter() = QLoggingCategory::installFilter(filterCategory);
    // Qt and Mesa keep the shader programs they build in a cache below the
    // user's home folder; the preview file is to be the only file the program
    // writes.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    if (!qEnvironmentVariableIsSet(mesaShaderCacheVariable))
        qputenv(mesaShaderCacheVariable, QByteArrayLiteral("true"));
    // A dialog of the desktop's own, such as its colour dialog for a colour
    // input, is no window of the view's that PageWindowGuard could keep off
    // the screen, and may write the desktop's settings.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

QString browserComponentFault()
{
    for (QString (*fault)() : {helperFault, resourcesFault, addressSpaceFault}) {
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
