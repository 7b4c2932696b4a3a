#ifndef KELM_BROWSER_HELPEROUTPUT_H
#define KELM_BROWSER_HELPEROUTPUT_H

namespace toolkit {

// Keeps the helper processes of Qt WebEngine off the terminal for the rest of
// the run: the process's standard error becomes /dev/null, which every
// helper Chromium starts inherits, whether it forks it from a zygote or,
// without the zygotes, starts it whenever a page needs a renderer. A renderer
// writes what it has to say there, such as V8's report of the last garbage
// collections when a page takes more memory than it may have, and Chromium
// its own log; what the program says of a renderer's end it says itself. The
// C stream stderr, which Qt's messages are written to, moves to a copy of
// the terminal's descriptor, so the program's own words still reach it.
// Standard output stays as it is: Chromium says nothing there, and Qt Test
// keeps the stream it logs to from its start. Called once, before Chromium
// starts.
void keepHelpersOffTheTerminal();

} // namespace toolkit

#endif // KELM_BROWSER_HELPEROUTPUT_H
