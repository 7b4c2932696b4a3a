#ifndef KELM_BROWSERHOST_BROWSERHOSTSETUP_H
#define KELM_BROWSERHOST_BROWSERHOSTSETUP_H

namespace toolkit {

// Sets the process up for the browser component (Qt WebEngine) that the
// browser module loads. Runs before the application object exists, since the
// component reads its command line from the environment and Qt its
// attributes when the application object is made; needs none of the
// component itself, which is loaded only once the main window is on screen.
//
// The component keeps quiet on the terminal unless the user asks otherwise:
// without QTWEBENGINE_CHROMIUM_FLAGS of the user's own it draws without the
// GPU and logs only fatal errors, and what it says only because it is loaded
// late stays off (keepBrowserComponentQuiet()). As root, where Chromium will
// not start with its sandbox, the sandbox is off; never for other users.
// Neither Qt nor Mesa keeps a shader cache, Qt's X11 platform readies no
// OpenGL unless the user chose its OpenGL integration, and pages get Qt's own
// dialogs, not the desktop's. Screen readers can read the pages.
void setUpBrowserHost();

} // namespace toolkit

#endif // KELM_BROWSERHOST_BROWSERHOSTSETUP_H
