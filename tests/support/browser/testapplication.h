#ifndef KELM_TESTBROWSER_TESTAPPLICATION_H
#define KELM_TESTBROWSER_TESTAPPLICATION_H

#include "application.h"
#include "browserhostsetup.h"
#include "browsermodule.h"
#include "componentmessages.h"
#include "reportsetup.h"
#include "shellsetup.h"
#include "widgetssetup.h"

#include <QTest>

namespace kelmtest {

// Sets the process up as the program's main() does, and has the browser view
// taken from the browser module that was built with the tests.
inline void setUpAsTheProgram()
{
    report::setUpReport();
    toolkit::setUpShell();
    toolkit::setUpWidgets();
    toolkit::setUpBrowserHost();
    toolkit::BrowserModule::setFile(KELM_BROWSER_MODULE);
}

// Runs the tests of TestClass inside the program's own application object,
// in a process set up as the program sets itself up, with the browser view
// taken from the browser module, so that forms, message boxes and the
// browser view behave as in the program.
template<typename TestClass>
int run(int argc, char *argv[])
{
    setUpAsTheProgram();
    toolkit::Application application(argc, argv);
    TestClass tests;
    QTest::qInit(&tests, argc, argv);
    // Qt Test has taken the message handler for its log, and passes nothing
    // on: what the browser component says only because it is loaded late is
    // kept out of the log as out of the program's terminal.
    toolkit::keepBrowserComponentQuiet();
    const int result = QTest::qRun();
    QTest::qCleanup();
    // Qt Test has put back the handler it found, which would now pass on to
    // Qt Test's ended log: the filter goes in front of Qt's own handler again
    // for what the process says while it ends.
    qInstallMessageHandler(nullptr);
    toolkit::keepBrowserComponentQuiet();
    return result;
}

} // namespace kelmtest

#endif // KELM_TESTBROWSER_TESTAPPLICATION_H
