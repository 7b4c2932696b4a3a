#ifndef KELM_BROWSER_HELPEROUTPUT_H
#define KELM_BROWSER_HELPEROUTPUT_H

namespace toolkit {

// Keeps the helper processes of Qt WebEngine off the terminal for the rest of
// the run: the process's standard output and error become /dev/null, which
// every helper Chromium starts inherits, whether it forks it from a zygote
// or, without the zygotes, starts it whenever a page needs a renderer. A
// renderer writes what it has to say there, such as V8's report of the last
// garbage collections when a page takes more memory than it may have; what
// the program says of a renderer's end it says itself. The C streams stdout
// and stderr, which Qt's messages and Qt Test's log are written to, move to
// copies of the terminal's descriptors, so the program's own words still
// reach it. Called before Chromium starts; later calls do nothing.
void keepHelpersOffTheTerminal();

} // namespace toolkit

#endif // KELM_BROWSER_HELPEROUTPUT_H
