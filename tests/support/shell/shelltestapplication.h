#ifndef KELM_TESTSHELL_SHELLTESTAPPLICATION_H
#define KELM_TESTSHELL_SHELLTESTAPPLICATION_H

#include "application.h"
#include "shellsetup.h"
#include "widgetssetup.h"

#include <QTest>

namespace kelmtest {

// Runs the tests of TestClass inside the program's own application object,
// in a process set up for the shell and the widgets as the program sets
// itself up, so that message boxes, Qt's German texts, the controls and
// what assistive tools learn of them behave as in the program. The browser
// component is not started: for tests that show no browser view.
template<typename TestClass>
int runInShell(int argc, char *argv[])
{
    toolkit::setUpShell();
    toolkit::setUpWidgets();
    toolkit::Application application(argc, argv);
    TestClass tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace kelmtest

#endif // KELM_TESTSHELL_SHELLTESTAPPLICATION_H
