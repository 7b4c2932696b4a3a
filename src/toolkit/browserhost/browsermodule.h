#ifndef KELM_BROWSERHOST_BROWSERMODULE_H
#define KELM_BROWSERHOST_BROWSERMODULE_H

#include <QByteArray>

class QWidget;

namespace toolkit {

class EmbeddedBrowser;

// The browser module, a file of its own in the program's private library
// folder: loading it loads Qt WebEngine, whose start costs more than the
// whole rest of the program's, so the program loads it only once its window
// is on screen. Loaded once per process and never unloaded.
class BrowserModule
{
public:
    // The module's file: "kelm_browser.so" in the folder found from the
    // program's own by a relative path fixed when the build was configured
    // (such as "../lib/kelm_ttool"), unless setFile() named another, as the
    // tests and benchmarks do, whose programs stand elsewhere.
    static QByteArray file();
    static void setFile(const QByteArray &moduleFile);

    // Loads the module's file unless it was loaded, or failed to load,
    // before. A module that cannot be loaded or was built for another
    // version of the view's interface is told in one line on the terminal
    // that names the cause, at once, and its failure is kept for
    // createBrowser(). Loading runs the static initialisers of Qt WebEngine
    // and the libraries it brings, which is safe on another thread than the
    // GUI thread, one thread at a time.
    static void load();

    // Loads the module unless it was loaded before and starts the browser
    // component for a view to be made as a child of parent, on the GUI
    // thread, which createBrowser() otherwise does itself. Throws
    // BrowserError as createBrowser() does.
    static void startBrowser(QWidget *parent);

    // Loads the module unless it was loaded before and makes a browser view
    // as a child of parent, which owns it, on the GUI thread. Throws
    // BrowserError when the module could not be loaded; throws it with the
    // module's message when the view cannot be made.
    static EmbeddedBrowser *createBrowser(QWidget *parent);
};

} // namespace toolkit

#endif // KELM_BROWSERHOST_BROWSERMODULE_H
