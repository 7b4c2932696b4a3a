#include "browsercomponent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStringList>

#include <unistd.h>

namespace toolkit {

namespace {

constexpr char chromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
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

} // namespace

QString browserComponentFailure()
{
    return QStringLiteral("Die Browser-Komponente kann nicht erstellt werden");
}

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
}

QString browserComponentFault()
{
    const QString helper = helperFault();
    return helper.isEmpty() ? resourcesFault() : helper;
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
