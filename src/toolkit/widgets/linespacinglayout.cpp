#include "linespacinglayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace toolkit {

LineSpacingLayout::LineSpacingLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

void LineSpacingLayout::setLineSpacing(int pixels)
{
    m_lineSpacing = pixels;
    document()->markContentsDirty(0, document()->characterCount());
}

// QPlainTextDocumentLayout lays a block out when it is first asked for its
// rectangle after a change, and everything that draws, scrolls or hits the
// text asks for it before it reads a row's position: so the rows are moved
// here, each time, into the places the distance gives them.
QRectF LineSpacingLayout::blockBoundingRect(const QTextBlock &block) const
{
    const QRectF natural = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (m_lineSpacing == 0 || !block.isVisible())
        return natural;

    QTextLayout *layout = block.layout();
    qreal rowTop = 0;
    for (int row = 0; row < layout->lineCount(); ++row) {
        QTextLine line = layout->lineAt(row);
        const qreal rowHeight = qMax(qreal(m_lineSpacing), line.height());
        line.setPosition(QPointF(line.x(), rowTop + rowHeight - line.height()));
        rowTop += rowHeight;
    }
    QRectF spaced = natural;
    spaced.setHeight(rowTop);
    if (!block.next().isValid())
        spaced.adjust(0, 0, 0, document()->documentMargin());
    return spaced;
}

} // namespace toolkit
