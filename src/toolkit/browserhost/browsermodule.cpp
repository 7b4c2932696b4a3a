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

// The factory of the module in the file, loaded on the first call for it.
// The file is named by its bytes: the program's folder, and so the module's
// path, need not be valid in any encoding.
EmbeddedBrowserFactory loadedFactory(const QByteArray &moduleFile)
{
    static QByteArray loadedFile;
    static EmbeddedBrowserFactory factory = nullptr;
    if (factory && moduleFile == loadedFile)
        return factory;
    void *module = dlopen(moduleFile.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        qWarning("Das Modul der Browser-Komponente kann nicht geladen werden: %s", dlerror());
        throw BrowserError(browserComponentFailure());
    }
    const auto version = reinterpret_cast<EmbeddedBrowserVersion>(dlsym(module, embeddedBrowserVersionName));
    const auto entry = reinterpret_cast<EmbeddedBrowserFactory>(dlsym(module, embeddedBrowserFactoryName));
    if (!version || !entry) {
        qWarning("Das Modul der Browser-Komponente ist unvollständig: %s", moduleFile.constData());
        throw BrowserError(browserComponentFailure());
    }
    if (version() != embeddedBrowserInterfaceVersion) {
        qWarning("Das Modul der Browser-Komponente hat die Schnittstelle %d, das Programm %d: %s", version(),
                 embeddedBrowserInterfaceVersion, moduleFile.constData());
        throw BrowserError(browserComponentFailure());
    }
    loadedFile = moduleFile;
    factory = entry;
    return factory;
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

EmbeddedBrowser *BrowserModule::createBrowser(QWidget *parent)
{
    const EmbeddedBrowserCreation creation = loadedFactory(file())(parent);
    if (!creation.browser)
        throw BrowserError(creation.failure);
    return creation.browser;
}

} // namespace toolkit
