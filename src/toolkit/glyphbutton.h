#ifndef GLYPHBUTTON_H
#define GLYPHBUTTON_H

#include "pushbutton.h"

namespace toolkit {

// A push button with a glyph left of its caption. The glyph comes from a
// bitmap that holds two square images side by side, the first for the enabled
// and the second for the disabled button; the colour of the bitmap's
// bottom-left pixel is drawn transparent.
class GlyphButton : public PushButton
{
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit GlyphButton(QWidget *parent = nullptr);

    QString glyph() const;
    void setGlyph(const QString &bitmapPath);

    static QIcon iconFromGlyph(const QImage &bitmap);

private:
    QString m_glyph;
};

} // namespace toolkit

#endif // GLYPHBUTTON_H
