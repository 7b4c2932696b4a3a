#ifndef KELM_WIDGETS_GLYPHBUTTON_H
#define KELM_WIDGETS_GLYPHBUTTON_H

#include "pushbutton.h"

namespace toolkit {

// The icon a glyph bitmap stands for. The bitmap holds two square images side
// by side, the first for the enabled and the second for the disabled button;
// the colour of its bottom-left pixel is drawn transparent.
QIcon iconFromGlyph(const QImage &bitmap);

// A push button with a glyph left of its caption, drawn from a glyph bitmap.
class GlyphButton : public PushButton
{
    Q_OBJECT
    // The resource path of the glyph bitmap, as the form's layout names it.
    Q_PROPERTY(QString glyph MEMBER m_glyph WRITE setGlyph)

public:
    explicit GlyphButton(QWidget *parent = nullptr);

    void setGlyph(const QString &bitmapPath);

private:
    QString m_glyph;
};

} // namespace toolkit

#endif // KELM_WIDGETS_GLYPHBUTTON_H
