#include "longtextlineedit.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace toolkit {

namespace {

// QLineEdit's margins between its contents rectangle and its text, and the
// shape of the cursor rectangle it reports: from 5 pixels before the cursor,
// 9 pixels wider than the cursor and one pixel higher than the line.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
constexpr int cursorRectangleLead = 5;
constexpr int cursorRectangleWidening = 9;

// Lays out the part of text around position cursor that reaches at least
// extent pixels to either side of the cursor, or to the end of the text on
// that side, and returns where that part starts in text. The part never
// splits a surrogate pair.
int layOutAround(QTextLayout &layout, const QString &text, int cursor, int extent)
{
    qint64 before = qMax(64, extent);
    qint64 after = before;
    for (;;) {
        int from = int(qMax(qint64(0), cursor - before));
        int to = int(qMin(qint64(text.size()), cursor + after));
        if (from > 0 && text.at(from).isLowSurrogate())
            --from;
        if (to < text.size() && text.at(to).isLowSurrogate())
            ++to;
        layout.setText(text.mid(from, to - from));
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qreal cursorX = line.cursorToX(cursor - from);
        const bool shortBefore = from > 0 && cursorX < extent;
        const bool shortAfter = to < text.size() && line.naturalTextWidth() - cursorX < extent;
        if (!shortBefore && !shortAfter)
            return from;
        if (shortBefore)
            before *= 2;
        if (shortAfter)
            after *= 2;
    }
}

// Drag-and-drop events carry their answer back in their acceptance and
// drop action.
void takeAnswer(QDropEvent *event, const QDropEvent &answered)
{
    event->setDropAction(answered.dropAction());
    event->setAccepted(answered.isAccepted());
}

} // namespace

LongTextLineEdit::LongTextLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(&m_cursorBlink, &QTimer::timeout, this, [this] {
        m_cursorBlinkedOn = !m_cursorBlinkedOn;
        update();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &LongTextLineEdit::restartCursorBlink);
    connect(this, &QLineEdit::textChanged, this, &LongTextLineEdit::restartCursorBlink);
}

QVariant LongTextLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QVariant answer = QLineEdit::inputMethodQuery(query);
    if (!paintsItself() || (query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle))
        return answer;
    QRect rectangle = m_cursorRectangleShape.isNull() ? answer.toRect() : m_cursorRectangleShape;
    rectangle.moveLeft(answer.toRect().x() - m_scrollBeyondQLineEdit);
    return rectangle;
}

void LongTextLineEdit::paintEvent(QPaintEvent *event)
{
    if (paintsItself()) {
        paintShownPart();
        return;
    }
    QLineEdit::paintEvent(event);
    // QLineEdit has now scrolled its own view to what it shows.
    m_scrollBeyondQLineEdit = 0;
}

void LongTextLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    restartCursorBlink();
}

// QLineEdit repaints only where it last put the cursor, which is elsewhere
// in the view of a long text.
void LongTextLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_cursorBlink.stop();
    if (paintsItself())
        update();
}

void LongTextLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    m_composing = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
}

void LongTextLineEdit::mousePressEvent(QMouseEvent *event)
{
    forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mousePressEvent(shifted); });
}

void LongTextLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mouseMoveEvent(shifted); });
}

void LongTextLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mouseReleaseEvent(shifted); });
}

void LongTextLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    forwardMouse(event, [this](QMouseEvent *shifted) { QLineEdit::mouseDoubleClickEvent(shifted); });
}

void LongTextLineEdit::dragEnterEvent(QDragEnterEvent *event)
{
    QDragEnterEvent shifted(inQLineEditsView(event->position()).toPoint(), event->possibleActions(),
                            event->mimeData(), event->buttons(), event->modifiers());
    QLineEdit::dragEnterEvent(&shifted);
    takeAnswer(event, shifted);
}

void LongTextLineEdit::dragMoveEvent(QDragMoveEvent *event)
{
    QDragMoveEvent shifted(inQLineEditsView(event->position()).toPoint(), event->possibleActions(),
                           event->mimeData(), event->buttons(), event->modifiers());
    QLineEdit::dragMoveEvent(&shifted);
    takeAnswer(event, shifted);
}

void LongTextLineEdit::dropEvent(QDropEvent *event)
{
    QDropEvent shifted(inQLineEditsView(event->position()), event->possibleActions(),
                       event->mimeData(), event->buttons(), event->modifiers());
    QLineEdit::dropEvent(&shifted);
    takeAnswer(event, shifted);
}

bool LongTextLineEdit::paintsItself() const
{
    return displayText().size() > longTextLength && !m_composing && inputMask().isEmpty();
}

// Paints as QLineEdit does, but lays out and draws only the part of the text
// around the cursor that reaches twice the view's width to either side.
void LongTextLineEdit::paintShownPart()
{
    QPainter painter(this);
    const QPalette colours = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // The edit carries no actions, so its text margins are all its margins.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                                   .marginsRemoved(textMargins());
    painter.setClipRect(contents);

    const int lineWidth = contents.width() - 2 * horizontalMargin;
    QTextLayout shown;
    shown.setFont(font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    shown.setTextOption(option);
    shown.setCacheEnabled(true);
    const int cursor = cursorPosition();
    const int shownFrom = layOutAround(shown, displayText(), cursor, 2 * lineWidth);

    const QFontMetrics metrics = fontMetrics();
    const int textHeight = qMax(metrics.boundingRect(shown.text()).height(), metrics.height());
    const Qt::Alignment alignedTo = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = contents.y() + (contents.height() - textHeight + 1) / 2;
    if (alignedTo & Qt::AlignBottom)
        top = contents.y() + contents.height() - textHeight - verticalMargin;
    else if (alignedTo & Qt::AlignTop)
        top = contents.y() + verticalMargin;
    const QPoint lineTopLeft(contents.x() + horizontalMargin, top);
    const int left = scrolledView(shown, shownFrom, lineTopLeft.x(), lineWidth);
    const QPoint origin = lineTopLeft
            - QPoint(left, qRound(shown.lineAt(0).ascent()) - metrics.ascent());

    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    const int selectedFrom = qMax(selectionStart() - shownFrom, 0);
    const int selectedTo = qMin(selectionEnd() - shownFrom, int(shown.text().size()));
    if (hasSelectedText() && selectedFrom < selectedTo) {
        QTextLayout::FormatRange selection;
        selection.start = selectedFrom;
        selection.length = selectedTo - selectedFrom;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    shown.draw(&painter, origin, selections, contents);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel);
    if (showsCursor())
        shown.drawCursor(&painter, origin, cursor - shownFrom, cursorWidth);
    m_cursorRectangleShape = QRect(0, origin.y(), cursorWidth + cursorRectangleWidening,
                                   int(shown.lineAt(0).height()) + 1);
}

// Scrolls the view by QLineEdit's rules, starting from where QLineEdit's own
// view is plus this edit's scroll beyond it, so that the cursor stays in
// sight; returns the x of the shown part's layout at the view's left edge.
// A side of the text that the shown part does not reach lies at least twice
// the view's width away from the cursor, which decides each rule.
int LongTextLineEdit::scrolledView(const QTextLayout &shown, int shownFrom, int lineLeft,
                                   int lineWidth)
{
    const QTextLine line = shown.lineAt(0);
    const bool startShown = shownFrom == 0;
    const bool endShown = shownFrom + shown.text().size() == displayText().size();
    const int cursorX = qRound(line.cursorToX(cursorPosition() - shownFrom));
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    const int qLineEditsCursor = cursorRect().x() + cursorRectangleLead - lineLeft;
    const int left = cursorX - (qLineEditsCursor - m_scrollBeyondQLineEdit);

    int scrolled = left;
    if (startShown && endShown && widthUsed <= lineWidth) {
        const Qt::Alignment alignedTo = QStyle::visualAlignment(layoutDirection(), alignment());
        if (alignedTo & Qt::AlignRight)
            scrolled = widthUsed - lineWidth + 1;
        else if (alignedTo & Qt::AlignHCenter)
            scrolled = (widthUsed - lineWidth) / 2;
        else
            scrolled = 0;
    } else if (cursorX - left >= lineWidth) {
        scrolled = cursorX - lineWidth + 1;
    } else if (cursorX - left < 0 && (!endShown || left < widthUsed)) {
        scrolled = cursorX;
    } else if (endShown && widthUsed - left < lineWidth) {
        scrolled = widthUsed - lineWidth + 1;
    } else if (startShown) {
        scrolled = qMax(0, left);
    }
    m_scrollBeyondQLineEdit += scrolled - left;
    return scrolled;
}

void LongTextLineEdit::restartCursorBlink()
{
    m_cursorBlinkedOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && !isReadOnly() && flashTime >= 2 && paintsItself())
        m_cursorBlink.start(flashTime / 2);
    else
        m_cursorBlink.stop();
}

bool LongTextLineEdit::showsCursor() const
{
    if (!hasFocus() || isReadOnly() || !m_cursorBlinkedOn)
        return false;
    if (!hasSelectedText())
        return true;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
}

// QLineEdit maps a mouse position to the text through its own view, so the
// position is moved by how much further this edit's view is scrolled.
void LongTextLineEdit::forwardMouse(QMouseEvent *event,
                                    const std::function<void(QMouseEvent *)> &handle)
{
    if (m_scrollBeyondQLineEdit == 0) {
        handle(event);
        return;
    }
    const QPointF shift(m_scrollBeyondQLineEdit, 0);
    QMouseEvent shifted(event->type(), event->position() + shift, event->scenePosition() + shift,
                        event->globalPosition(), event->button(), event->buttons(),
                        event->modifiers(), event->pointingDevice());
    shifted.setTimestamp(event->timestamp());
    handle(&shifted);
    event->setAccepted(shifted.isAccepted());
}

QPointF LongTextLineEdit::inQLineEditsView(QPointF position) const
{
    return position + QPointF(m_scrollBeyondQLineEdit, 0);
}

} // namespace toolkit
