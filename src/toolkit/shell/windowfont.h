#ifndef KELM_SHELL_WINDOWFONT_H
#define KELM_SHELL_WINDOWFONT_H

#include <QFont>

namespace toolkit {

// The font every form and its controls are laid out for: "MS Sans Serif" with
// a character height of 11 pixels at 96 dpi, scaled to the display's logical
// resolution. Its text is 13 pixels high, and its captions have the widths
// the layouts were drawn for.
//
// That face holds only bitmaps of a few fixed sizes, which a scaled screen
// (a device pixel ratio or a logical resolution other than 1 x) cannot
// enlarge. There the scalable Tahoma of the same package stands in, whose
// captions are as wide as the designed face's within a few percent.
QFont designedWindowFont(int logicalDpi, qreal devicePixelRatio = 1.0);

// The text height the forms scale their layout by for this window font: what
// the font measures, except for the stand-in, whose lines are set tighter
// than the designed face's; for it, the height the designed face's text has
// at the same size.
int layoutTextHeight(const QFont &windowFont);

} // namespace toolkit

#endif // KELM_SHELL_WINDOWFONT_H
