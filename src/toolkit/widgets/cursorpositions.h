#ifndef KELM_WIDGETS_CURSORPOSITIONS_H
#define KELM_WIDGETS_CURSORPOSITIONS_H

#include <QString>

namespace toolkit {

// Where a single-line edit's cursor moves by a character or by a word, found
// as QLineEdit finds it in the text it lays out, but without laying out the
// whole text: a character step asks a layout of the stretch around the
// cursor for its grapheme boundaries, and a word step needs only each
// character's own kind, so both cost the same for a text of a million
// characters as for a name.
namespace cursorpositions {

// The text as QLineEdit lays it out: control characters, line and paragraph
// separators and the object replacement character shown as blanks.
QString displayed(QStringView text);

int nextCharacter(const QString &text, int position);
int previousCharacter(const QString &text, int position);
int nextWord(const QString &text, int position);
int previousWord(const QString &text, int position);

} // namespace cursorpositions

} // namespace toolkit

#endif // KELM_WIDGETS_CURSORPOSITIONS_H
