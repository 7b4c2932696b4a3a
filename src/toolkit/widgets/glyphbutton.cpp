/*
 * Makes a button's icon from a glyph bitmap, which setGlyph loads and iconFromGlyph masks and cuts
 * in two.
 */
#include "glyphbutton.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace toolkit {

GlyphButton::GlyphButton(QWidget *parent)
    : PushButton(parent)
{
}

void GlyphButton::setGlyph(const QString &bitmapPath)
{
    m_glyph = bitmapPath;
    const QIcon icon = iconFromGlyph(QImage(bitmapPath));
    setIcon(icon);
    // A null icon has no sizes, and constFirst needs a list that is not empty.
    if (!icon.isNull())
        setIconSize(icon.availableSizes().constFirst());
}

QIcon iconFromGlyph(const QImage &bitmap)
{
    if (bitmap.isNull())
        return QIcon();
    const QImage colours = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = colours.pixel(0, colours.height() - 1);
    QPixmap images = QPixmap::fromImage(colours);
    // Masked before the cutting, so that both copies carry their share of the mask.
    images.setMask(QBitmap::fromImage(colours.createMaskFromColor(transparent)));

    // The height gives the side: a bitmap 32 by 16 is cut at x 0 and x 16.
    const int side = bitmap.height();
    QIcon icon;
    icon.addPixmap(images.copy(0, 0, side, side), QIcon::Normal);
    icon.addPixmap(images.copy(side, 0, side, side), QIcon::Disabled);
    return icon;
}

} // namespace toolkit
