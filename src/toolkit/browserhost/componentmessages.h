#ifndef KELM_BROWSERHOST_COMPONENTMESSAGES_H
#define KELM_BROWSERHOST_COMPONENTMESSAGES_H

namespace toolkit {

// Keeps off the terminal what Qt WebEngine says only because the program
// loads it late, after the application object, without the OpenGL context
// it expects of a program that links it: its report of its start, whatever
// the logging rules say, and its two notices that it seems to be started from
// a plugin and that it found no graphics backend. The view draws in software
// and needs neither. Nor does Qt's note, for every face it passes over, that
// a face lacks OpenType for the script of a text, as of a name in Syriac,
// reach the terminal: the text is drawn in a face that has it, so the note
// tells the user nothing. Every other message goes on to the message handler
// and the logging filter installed before. Installing again, over a handler
// that has taken the place of this one since, as Qt Test's does, puts it back
// in front.
void keepBrowserComponentQuiet();

} // namespace toolkit

#endif // KELM_BROWSERHOST_COMPONENTMESSAGES_H
