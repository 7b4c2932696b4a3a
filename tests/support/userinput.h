#ifndef KELM_TESTSUPPORT_USERINPUT_H
#define KELM_TESTSUPPORT_USERINPUT_H

#include "matchrow.h"

#include <QString>
#include <Qt>

class QComboBox;
namespace toolkit {
class LongTextLineEdit;
}
class QWidget;

// What a user does in the main window, done with key presses and clicks.
namespace kelmtest {

// A key press and release carrying the character a keyboard reports with it.
void pressKey(QWidget *widget, int key, const QString &text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types each character as a key press, also those no key of the test's
// keyboard produces.
void typeText(QWidget *widget, const QString &text);

// Replaces the text of an edit: click into it, select its text with the
// keyboard, delete it, type the new text.
void typeInto(toolkit::LongTextLineEdit *edit, const QString &text);

// Replaces the text of an edit by pasting: click into it, select all, paste.
// A paste lets in what no key types, such as line breaks.
void pasteInto(toolkit::LongTextLineEdit *edit, const QString &text);

// Three matches: a 2on2 of anna,bert against carl,dora on Nord, 2:1; emil
// against fritz on Ost, 1:0; gustav against hanna on West, 0:2.
void enterThreeMatches();

// A war of one match whose texts hold characters that a text document takes
// for line breaks or turns into others (a no-break space, a soft hyphen, line
// and paragraph separators, a lone CR, a lone LF, CR LF, non-characters),
// pasted into the editors.
void pasteWarOfTroublesomeCharacters();

// Types the count over the selected old one; the count edit would turn an
// empty text into "1" at once.
void typeMatchCount(int count);

void typeHeader(const QString &liga, const QString &clan1, const QString &clan2);

// Opens the list, walks to the entry with the arrow keys and presses Enter.
// The open list raises activated() also for the entry that is selected
// already, which the arrow keys on the closed box cannot do.
void choose(QComboBox *comboBox, int index);

// Steps to the entry with Home and the arrow keys on the closed list, which
// raises activated() for every entry passed.
void stepTo(QComboBox *comboBox, int index);

// Chooses the match and its kind, and types the row's texts over what the
// editors showed; the editors store every change in the match's slot.
void enterMatch(int number, const report::MatchRow &row);

} // namespace kelmtest

#endif // KELM_TESTSUPPORT_USERINPUT_H
