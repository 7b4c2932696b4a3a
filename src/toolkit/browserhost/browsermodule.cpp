#include "browsermodule.h"

#include "browsererror.h"
#include "browsermodulefolder.h"
#include "embeddedbrowser.h"
#include "programfile.h"

#include <dlfcn.h>

namespace toolkit {

namespace {

QByteArray &chosenFile()
{
    static QByteArray file;
    return file;
}

// The module last loaded: its file, and its entries or the failure that kept
// it from being loaded.
struct LoadedModule
{
    QByteArray file;
    EmbeddedBrowserStart start = nullptr;
    EmbeddedBrowserFactory factory = nullptr;
    QString failure;
};

LoadedModule &loadedModule()
{
    static LoadedModule module;
    return module;
}

// The module in the file, loaded, or the failure to load it, told on the
// terminal. The file is named by its bytes: the program's folder, and so the
// module's path, need not be valid in any encoding.
LoadedModule moduleIn(const QByteArray &moduleFile)
{
    void *module = dlopen(moduleFile.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        qWarning("Das Modul der Browser-Komponente kann nicht geladen werden: %s", dlerror());
        return {moduleFile, nullptr, nullptr, browserComponentFailure()};
    }
    const auto version = reinterpret_cast<EmbeddedBrowserVersion>(dlsym(module, embeddedBrowserVersionName));
    const auto start = reinterpret_cast<EmbeddedBrowserStart>(dlsym(module, embeddedBrowserStartName));
    const auto entry = reinterpret_cast<EmbeddedBrowserFactory>(dlsym(module, embeddedBrowserFactoryName));
    if (!version || !start || !entry) {
        qWarning("Das Modul der Browser-Komponente ist unvollständig: %s", moduleFile.constData());
        return {moduleFile, nullptr, nullptr, browserComponentFailure()};
    }
    if (version() != embeddedBrowserInterfaceVersion) {
        qWarning("Das Modul der Browser-Komponente hat die Schnittstelle %d, das Programm %d: %s", version(),
                 embeddedBrowserInterfaceVersion, moduleFile.constData());
        return {moduleFile, nullptr, nullptr, browserComponentFailure()};
    }
    return {moduleFile, start, entry, QString()};
}

// The module loaded, or BrowserError with the failure that kept it from being
// loaded.
const LoadedModule &usableModule()
{
    BrowserModule::load();
    const LoadedModule &module = loadedModule();
    if (!module.factory)
        throw BrowserError(module.failure);
    return module;
}

} // namespace

QByteArray BrowserModule::file()
{
    if (!chosenFile().isEmpty())
        return chosenFile();
    const QByteArray program = programFilePath();
    return program.left(program.lastIndexOf('/') + 1) + browserModuleFolder
           + QByteArrayLiteral("/kelm_browser.so");
}

void BrowserModule::setFile(const QByteArray &moduleFile)
{
    chosenFile() = moduleFile;
}

void BrowserModule::load()
{
    const QByteArray moduleFile = file();
    if (loadedModule().file != moduleFile)
        loadedModule() = moduleIn(moduleFile);
}

void BrowserModule::startBrowser(QWidget *parent)
{
    const QString failure = usableModule().start(parent);
    if (!failure.isEmpty())
        throw BrowserError(failure);
}

EmbeddedBrowser *BrowserModule::createBrowser(QWidget *parent)
{
    const LoadedModule &module = usableModule();
    const EmbeddedBrowserCreation creation = module.factory(parent);
    if (!creation.browser)
        throw BrowserError(creation.failure);
    return creation.browser;
}

} // namespace toolkit
