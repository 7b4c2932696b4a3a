#include "windowfont.h"

#include <QFontDatabase>

namespace toolkit {

namespace {

constexpr int designedFontPixels = 11;
constexpr int designedDpi = 96;

// Debian's fonts-wine carries a faithful "MS Sans Serif" outside the
// directories fontconfig searches, so the program registers it itself unless
// the system has the font already.
// Without it the request falls back to the system's sans serif, and the forms
// scale their layout to whatever height that font's text has.
void makeAvailable(const QString &family)
{
    if (!QFontDatabase::hasFamily(family))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
}

} // namespace

QFont designedWindowFont(int logicalDpi)
{
    const QString family = QStringLiteral("MS Sans Serif");
    makeAvailable(family);
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(double(designedFontPixels) * logicalDpi / designedDpi));
    return font;
}

} // namespace toolkit
