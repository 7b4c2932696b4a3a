#ifndef KELM_BROWSER_BROWSERCOMPONENT_H
#define KELM_BROWSER_BROWSERCOMPONENT_H

#include <QString>

namespace toolkit {

// Sets up the browser component (Qt WebEngine) for this process. Must run
// before the application object exists: the component reads its URL schemes,
// graphics sharing and command line when the first widget is made.
//
// The component keeps quiet on the terminal unless the user asks otherwise:
// without QTWEBENGINE_CHROMIUM_FLAGS of the user's own it draws without the
// GPU and logs only fatal errors, and the start-up report of Qt WebEngine is
// off unless QT_LOGGING_RULES turns it on. As root, where Chromium will not
// start with its sandbox, the sandbox is off; never for other users.
//
// The component writes nothing to disk: neither Qt nor Mesa (unless
// MESA_SHADER_CACHE_DISABLE of the user's own says otherwise) keeps a cache
// of the shaders it draws with, and no dialog of the desktop's own is used.
void prepareBrowserComponent();

// Why the browser component cannot start in this process, or an empty text
// if it can. Qt WebEngine ends the process without a word to the program when
// its helper program or its resources are missing, so they are looked up
// first, where and in the order Qt WebEngine looks for them; and Chromium
// does so when a limit on the address space leaves it too little to start.
QString browserComponentFault();

} // namespace toolkit

#endif // KELM_BROWSER_BROWSERCOMPONENT_H
