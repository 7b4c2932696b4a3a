/*
 * Shows a text area's text in a QPlainTextEdit whose document has a layout that takes a line
 * spacing. Mouse events pass through handleOnText(), which uses pointOnText() to move a point from
 * the gap above a row onto its text before the base class sees it. A selection leaving the view is
 * looked up in the MemoText, so the document must hold exactly the text that MemoText made for it.
 */
#include "memoview.h"

#include "linespacinglayout.h"
#include "memotext.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace toolkit {

MemoView::MemoView(const MemoText &text, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_text(text)
{
    auto *shown = new QTextDocument(this);
    // The layout goes in before setDocument(), since QPlainTextEdit accepts only a document whose
    // layout is a QPlainTextDocumentLayout.
    m_layout = new LineSpacingLayout(shown);
    shown->setDocumentLayout(m_layout);
    shown->setDefaultFont(font());
    setDocument(shown);

    setReadOnly(true);
    // setReadOnly() sets interaction flags of its own, so these have to follow it.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
    // A word longer than a row is broken where the row ends, as a system edit
    // control does.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // An unfocused view draws its selection like unselected text.
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        colours.setBrush(group, QPalette::Highlight, colours.brush(group, QPalette::Base));
        colours.setBrush(group, QPalette::HighlightedText, colours.brush(group, QPalette::Text));
    }
    setPalette(colours);
}

void MemoView::setLineSpacing(int pixels)
{
    m_layout->setLineSpacing(pixels);
}

void MemoView::mousePressEvent(QMouseEvent *event)
{
    handleOnText(event, [this](QMouseEvent *onText) { QPlainTextEdit::mousePressEvent(onText); });
}

void MemoView::mouseMoveEvent(QMouseEvent *event)
{
    handleOnText(event, [this](QMouseEvent *onText) { QPlainTextEdit::mouseMoveEvent(onText); });
}

void MemoView::mouseReleaseEvent(QMouseEvent *event)
{
    handleOnText(event, [this](QMouseEvent *onText) { QPlainTextEdit::mouseReleaseEvent(onText); });
}

void MemoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleOnText(event, [this](QMouseEvent *onText) { QPlainTextEdit::mouseDoubleClickEvent(onText); });
}

QPointF MemoView::pointOnText(const QPointF &position) const
{
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF area = blockBoundingGeometry(block).translated(contentOffset());
        if (position.y() < area.top())
            break;
        if (position.y() >= area.bottom())
            continue;
        const QTextLayout *layout = block.layout();
        for (int row = 0; row < layout->lineCount(); ++row) {
            const QTextLine line = layout->lineAt(row);
            const qreal textTop = area.top() + line.y();
            // Text 14 high in rows 20 apart starts 6 below each row's top: in a block at 40, a
            // point at 62 is past the first row's text (46 to 60) and above the second's at 66, so
            // it moves to 66.
            if (position.y() < textTop)
                return QPointF(position.x(), textTop);
            if (position.y() < textTop + line.height())
                break;
        }
        break;
    }
    // A point already on a row's text, or below the last block, stays as it is.
    return position;
}

void MemoView::handleOnText(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handler) const
{
    const QPointF shift = pointOnText(event->position()) - event->position();
    if (shift.isNull()) {
        handler(event);
        return;
    }
    // All three positions get the same shift, so they still agree with each other.
    QMouseEvent moved(event->type(), event->position() + shift, event->scenePosition() + shift,
                      event->globalPosition() + shift, event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    moved.setTimestamp(event->timestamp());
    handler(&moved);
    // Qt reads the acceptance from the event it sent, not from the moved copy.
    event->setAccepted(moved.isAccepted());
}

QMimeData *MemoView::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto *data = new QMimeData;
    // The ends are document positions: with "ab" as the only line, 0 to 3 gives "ab" and CR LF,
    // four characters.
    data->setText(m_text.textShownBetween(selection.selectionStart(), selection.selectionEnd()));
    return data;
}

} // namespace toolkit
