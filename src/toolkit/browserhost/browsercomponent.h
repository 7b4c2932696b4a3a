#ifndef KELM_BROWSERHOST_BROWSERCOMPONENT_H
#define KELM_BROWSERHOST_BROWSERCOMPONENT_H

#include "browsererror.h"

#include <QString>

namespace toolkit {

// Why the browser component cannot start in this process, or an empty text
// if it can. Qt WebEngine ends the process without a word to the program when
// its helper program or its resources are missing, so they are looked up
// first, where and in the order Qt WebEngine looks for them.
QString browserComponentFault();

// Throws BrowserError, after one line on the terminal that names the cause,
// when the browser component cannot start in this process.
void checkBrowserComponent();

} // namespace toolkit

#endif // KELM_BROWSERHOST_BROWSERCOMPONENT_H
