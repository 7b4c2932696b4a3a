#include "application.h"
#include "browserhost.h"
#include "browserhostsetup.h"
#include "errorhandler.h"
#include "kelmerror.h"
#include "resourcelimits.h"
#include "reportsetup.h"
#include "runtimedirectory.h"
#include "shellsetup.h"
#include "udcode.h"
#include "umain.h"
#include "widgetssetup.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    const toolkit::RuntimeDirectory runtimeDirectory;
    // Everything that holds for the whole process, one function per library,
    // before the application object exists.
    report::setUpReport();
    toolkit::setUpShell();
    toolkit::setUpWidgets();
    toolkit::setUpBrowserHost();
    // Under limits that leave too little for any window, even the error box,
    // the program can only say so on the terminal.
    const QString limitsFault = toolkit::applicationLimitsFault();
    if (!limitsFault.isEmpty()) {
        qWarning("%s", qPrintable(limitsFault));
        return 1;
    }
    toolkit::Application application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    try {
        application.createForm(Form1);
        application.createForm(Form2);
    } catch (const std::bad_alloc &) {
        // As under a limit on the address space: the user is told in German.
        toolkit::handleError(
            kelm::Error(QStringLiteral("Zu wenig Arbeitsspeicher, um das Programm zu starten")));
        return 1;
    } catch (const std::exception &error) {
        // A window that cannot be built, such as one whose browser component
        // fails, ends the program before any window is shown.
        toolkit::handleError(error);
        return 1;
    }
    // A browser component that fails only once the main window is up, when
    // the view starts, ends the program after its error box too.
    QObject::connect(Form1->browser, &toolkit::BrowserHost::failed, &application,
                     [] { QCoreApplication::exit(1); });
    return application.run();
}
