#ifndef KELM_WIDGETS_LINESPACINGLAYOUT_H
#define KELM_WIDGETS_LINESPACINGLAYOUT_H

#include <QPlainTextDocumentLayout>

namespace toolkit {

// The layout of a plain text document whose rows stand a set distance apart,
// top to top, rather than as far as the font's lines: a face standing in for
// another sets its lines tighter than the face it stands for, and the rows
// then keep that face's distance. Each row's text stands at the bottom of the
// row, the room above it taken as a font's internal leading is. A row whose
// text is higher than the distance is as high as its text; until a distance
// is set, the rows stand as a QPlainTextDocumentLayout puts them.
//
// A QPlainTextEdit on this layout hits a row only on its text, as it looks at
// the text's rectangle: its subclass moves a click in the room above onto the
// text (MemoView).
class LineSpacingLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit LineSpacingLayout(QTextDocument *document);

    // The distance in pixels; 0 takes the font's own.
    void setLineSpacing(int pixels);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    int m_lineSpacing = 0;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LINESPACINGLAYOUT_H
