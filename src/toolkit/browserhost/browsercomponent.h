#ifndef KELM_BROWSERHOST_BROWSERCOMPONENT_H
#define KELM_BROWSERHOST_BROWSERCOMPONENT_H

#include "browsererror.h"

#include <QString>

namespace toolkit {

// Sets up the browser component (Qt WebEngine) for this process. Runs before
// the application object exists, since the component reads its command line
// from the environment; needs none of the component itself, which is loaded
// only once the main window is on screen.
//
// The component keeps quiet on the terminal unless the user asks otherwise:
// without QTWEBENGINE_CHROMIUM_FLAGS of the user's own it draws without the
// GPU and logs only fatal errors; Qt WebEngine's report of its start is off.
// As root, where Chromium will not start with its sandbox, the sandbox is
// off; never for other users.
void prepareBrowserComponent();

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
