#ifndef KELM_BROWSER_COMPONENTSTART_H
#define KELM_BROWSER_COMPONENTSTART_H

namespace toolkit {

// Readies Qt WebEngine for the first browser view of the process; later calls
// do nothing. It makes the program's URL scheme known before the first
// profile exists, and has the views drawn by Qt Quick's software renderer:
// Chromium draws without the GPU anyway, and a view drawn with OpenGL would
// need a window made for OpenGL, so Qt would replace the window the view
// joins, already on screen, with a new one. Chromium's helper processes,
// which start with it, are kept off the terminal.
void startBrowserComponent();

} // namespace toolkit

#endif // KELM_BROWSER_COMPONENTSTART_H
