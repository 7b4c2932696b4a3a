#ifndef KELM_SHELL_WINDOWFONT_H
#define KELM_SHELL_WINDOWFONT_H

#include <QFont>

namespace toolkit {

// The font every form and its controls are laid out for: "MS Sans Serif" with
// a character height of 11 pixels at 96 dpi, scaled to the display's logical
// resolution. Its text is 13 pixels high, and its captions have the widths
// the layouts were drawn for.
QFont designedWindowFont(int logicalDpi);

} // namespace toolkit

#endif // KELM_SHELL_WINDOWFONT_H
