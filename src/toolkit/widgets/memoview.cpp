#include "memoview.h"

#include "linespacinglayout.h"
#include "memotext.h"

#include <QMimeData>
#include <QTextDocument>

namespace toolkit {

MemoView::MemoView(const MemoText &text, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_text(text)
{
    auto *shown = new QTextDocument(this);
    m_layout = new LineSpacingLayout(shown);
    shown->setDocumentLayout(m_layout);
    shown->setDefaultFont(font());
    setDocument(shown);

    setReadOnly(true);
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

QMimeData *MemoView::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto *data = new QMimeData;
    data->setText(m_text.textShownBetween(selection.selectionStart(), selection.selectionEnd()));
    return data;
}

} // namespace toolkit
