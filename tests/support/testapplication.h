#ifndef TESTAPPLICATION_H
#define TESTAPPLICATION_H

#include "application.h"
#include "browsercomponent.h"
#include "browsermodule.h"

#include <QTest>

namespace kelmtest {

// Runs the tests of TestClass inside the program's own application object,
// so that forms, message boxes and the browser view behave as in the program.
template<typename TestClass>
int run(int argc, char *argv[])
{
    toolkit::prepareBrowserComponent();
    toolkit::BrowserModule::setFile(KELM_BROWSER_MODULE);
    toolkit::Application application(argc, argv);
    TestClass tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace kelmtest

#endif // TESTAPPLICATION_H
