/*
 * Turns a bitmap of two images into the button's icon: setGlyph() keeps the path and loads the
 * file, iconFromGlyph() masks the bitmap and cuts it in two.
 */
#include "toolkit/glyphbutton.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace toolkit {

GlyphButton::GlyphButton(QWidget *parent)
    : PushButton(parent)
{
}

QString GlyphButton::glyph() const
{
    return m_glyph;
}

void GlyphButton::setGlyph(const QString &bitmapPath)
{
    m_glyph = bitmapPath;
    const QIcon icon = iconFromGlyph(QImage(bitmapPath));
    setIcon(icon);
    // An empty icon, as from an unreadable file, has no sizes to take the first of.
    if (!icon.isNull())
        setIconSize(icon.availableSizes().constFirst());
}

QIcon GlyphButton::iconFromGlyph(const QImage &bitmap)
{
    if (bitmap.isNull())
        return QIcon();
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
    QPixmap images = QPixmap::fromImage(bitmap);
    images.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(transparent, Qt::MaskOutColor)));

    // A bitmap 32 wide and 16 high gives side 16: the enabled image starts at x 0, the disabled
    // one at x 16.
    const int side = bitmap.height();
    QIcon icon;
    icon.addPixmap(images.copy(0, 0, side, side), QIcon::Normal);
    icon.addPixmap(images.copy(side, 0, side, side), QIcon::Disabled);
    return icon;
}

} // namespace toolkit
