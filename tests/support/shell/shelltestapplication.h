#ifndef KELM_TESTSHELL_SHELLTESTAPPLICATION_H
#define KELM_TESTSHELL_SHELLTESTAPPLICATION_H

#include "application.h"

#include <QTest>

namespace kelmtest {

// Runs the tests of TestClass inside the program's own application object,
// so that message boxes, Qt's German texts and the controls behave as in the
// program. The browser component is not started: for tests that show no
// browser view.
template<typename TestClass>
int runInShell(int argc, char *argv[])
{
    toolkit::Application application(argc, argv);
    TestClass tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace kelmtest

#endif // KELM_TESTSHELL_SHELLTESTAPPLICATION_H
