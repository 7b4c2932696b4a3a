#include "windowfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace toolkit {

namespace {

constexpr int designedFontPixels = 11;
constexpr int designedTextHeight = 13;
constexpr int designedDpi = 96;

const QString designedFamily = QStringLiteral("MS Sans Serif");
const QString scalableFamily = QStringLiteral("Tahoma");

// Debian's fonts-wine carries a faithful "MS Sans Serif" and a scalable
// Tahoma outside the directories fontconfig searches, so the program
// registers them itself unless the system has the font already.
// Without it the request falls back to the system's sans serif, and the forms
// scale their layout to whatever height that font's text has.
void makeAvailable(const QString &family, const QString &file)
{
    if (!QFontDatabase::hasFamily(family))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") + file);
}

bool isScaled(int logicalDpi, qreal devicePixelRatio)
{
    return !qFuzzyCompare(devicePixelRatio * logicalDpi, qreal(designedDpi));
}

} // namespace

QFont designedWindowFont(int logicalDpi, qreal devicePixelRatio)
{
    QString family = designedFamily;
    if (isScaled(logicalDpi, devicePixelRatio)) {
        family = scalableFamily;
        makeAvailable(family, QStringLiteral("tahoma.ttf"));
    } else {
        makeAvailable(family, QStringLiteral("ms_sans_serif.ttf"));
    }
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(double(designedFontPixels) * logicalDpi / designedDpi));
    return font;
}

int layoutTextHeight(const QFont &windowFont)
{
    if (QFontInfo(windowFont).family() == scalableFamily)
        return qRound(double(designedTextHeight) * windowFont.pixelSize() / designedFontPixels);
    return QFontMetrics(windowFont).height();
}

} // namespace toolkit
