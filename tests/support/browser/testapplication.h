#ifndef KELM_TESTBROWSER_TESTAPPLICATION_H
#define KELM_TESTBROWSER_TESTAPPLICATION_H

#include "browsercomponent.h"
#include "shelltestapplication.h"

namespace kelmtest {

// Runs the tests of TestClass inside the program's own application object
// with the browser component started before it, as the program starts them,
// so that forms, message boxes and the browser view behave as in the program.
template<typename TestClass>
int run(int argc, char *argv[])
{
    toolkit::prepareBrowserComponent();
    return runInShell<TestClass>(argc, argv);
}

} // namespace kelmtest

#endif // KELM_TESTBROWSER_TESTAPPLICATION_H
