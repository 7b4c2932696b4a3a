#ifndef KELM_WIDGETS_PLAINTEXTBOUNDARIES_H
#define KELM_WIDGETS_PLAINTEXTBOUNDARIES_H

#include <QAccessible>
#include <QString>

// The answers of an accessible text interface to the questions of assistive
// tools about the items of a plain text: its characters (grapheme clusters),
// words, sentences, lines (each ending after its LF, paragraphs alike) or all
// of it. Each returns the item and sets startOffset and endOffset to where
// it lies; for no such item the item is empty and both are -1. An offset of
// -1 stands for the end of the text; the end lies in no character, and in
// the word, sentence or line that ends there.
// Qt 6.4's defaults in QAccessibleTextInterface answer alike, but
// textAtOffset() loops for ever at the end of a text and textBeforeOffset()
// tells a start of -1 for the item before a text's first.
namespace toolkit {

// The item the offset lies in.
QString plainTextAtOffset(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                          int *startOffset, int *endOffset);
// The item before the one the offset lies in.
QString plainTextBeforeOffset(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                              int *startOffset, int *endOffset);
// The item after the one the offset lies in.
QString plainTextAfterOffset(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset);

} // namespace toolkit

#endif // KELM_WIDGETS_PLAINTEXTBOUNDARIES_H
