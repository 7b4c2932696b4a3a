#include "shownline.h"

#include "cursorpositions.h"
#include "lineeditcontrol.h"

#include <QPainter>

namespace toolkit {

namespace {

// A stretch of a long text reaches this many characters from the cursor on
// either side at first, further where they are narrow.
constexpr int stretchReach = 2048;
// How many widths of the line a stretch reaches beyond the cursor.
constexpr int viewsAround = 3;
constexpr int assumedLineWidth = 200;

} // namespace

// The layout keeps its glyphs, as QLineEdit's does: drawing a line that ends
// in a soft hyphen makes the hyphen count, which the positions then follow.
ShownLine::ShownLine(const LineEditControl &control)
    : m_control(control)
{
    m_layout.setCacheEnabled(true);
}

void ShownLine::setFont(const QFont &font)
{
    m_layout.setFont(font);
    invalidate();
}

void ShownLine::invalidate()
{
    m_dirty = true;
}

void ShownLine::replace(int position, int removed, int inserted)
{
    if (!m_laidOut || m_whole || position >= m_from)
        return;
    m_from = qMax(position, m_from - removed) + inserted;
}

// A text that mixes directions is laid out whole: a run of the other
// direction is ordered across the whole line, so that the end of a text can
// stand beside its start.
bool ShownLine::isWhole() const
{
    return m_control.length() <= wholeTextLength || !m_control.runsOneWay();
}

void ShownLine::ensureLaidOut()
{
    const int length = m_control.length();
    if (m_dirty) {
        m_dirty = false;
        if (isWhole()) {
            // Coming from a stretch, the view stays on the stretch's
            // visual left end, which a change inside it does not move; a
            // stretch that reaches the line's left end counts from there
            // as the whole line does.
            const bool fromStretch = m_laidOut && !m_whole && m_from <= length && !reachesVisualLeft();
            const bool leftToRight = m_direction == Qt::LeftToRight;
            const int anchor = leftToRight ? m_from : qBound(0, length - m_toFromEnd, length);
            const int anchorX = fromStretch ? qRound(layoutX(leftToRight ? 0 : m_to - m_from)) : 0;
            layOut(0, length);
            if (fromStretch)
                m_scroll += qRound(layoutX(anchor)) - anchorX;
            return;
        }
        // The stretch keeps its first character counted from the start and
        // its last from the end, so that a change inside it moves neither
        // edge; one that a change made far too long is laid out anew.
        const int from = m_laidOut && !m_whole ? qMin(m_from, length) : 0;
        const int to = m_laidOut && !m_whole ? qBound(from, length - m_toFromEnd, length) : length;
        if (!m_laidOut || to - from > 16 * stretchReach) {
            // From a whole line the view is carried over through the
            // cursor, which the line laid out before holds.
            follow(m_control.cursor(), m_laidOut && m_whole);
            return;
        }
        layOut(from, to);
    }
    if (m_whole)
        return;
    // The cursor may have moved without a change of the text.
    const int focus = m_control.cursor();
    const int margin = qMax(stretchReach, (m_to - m_from) / 2) / 4;
    const bool inside = focus >= m_from && focus <= m_to;
    if (!inside || (m_from > 0 && focus < m_from + margin) || (m_to < length && focus > m_to - margin))
        follow(focus, inside);
}

// Lays out the stretch of from to to as QLineEdit lays out its text.
void ShownLine::layOut(int from, int to)
{
    // A whole text finds its direction itself, as QLineEdit's does.
    const Qt::LayoutDirection direction
        = isWhole() ? m_control.chosenDirection() : m_control.shownDirection();
    m_whole = isWhole();
    QString shown = cursorpositions::displayed(QStringView(m_control.text()).mid(from, to - from));
    const int preedit = m_control.preeditPosition();
    // A composition left behind where the text has become shorter stands
    // after blanks up to its place, as in QTextLayout.
    if (m_control.composeMode() && preedit > to && to == m_control.length())
        shown += QString(preedit - to, QLatin1Char(' '));
    m_layout.clearLayout();
    m_layout.setText(shown);
    if (m_control.composeMode() && preedit >= from && preedit - from <= shown.size()) {
        m_layout.setPreeditArea(preedit - from, m_control.preeditText());
        QList<QTextLayout::FormatRange> formats = m_control.preeditFormats();
        for (QTextLayout::FormatRange &range : formats)
            range.start -= from;
        m_layout.setFormats(formats);
    } else {
        m_layout.setPreeditArea(-1, QString());
        m_layout.clearFormats();
    }
    QTextOption option = m_layout.textOption();
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    m_layout.createLine();
    m_layout.endLayout();
    m_from = from;
    m_to = to;
    m_toFromEnd = m_control.length() - to;
    m_direction = m_control.shownDirection();
    m_laidOut = true;
}

// Moves the stretch so that it reaches well beyond the view on both sides of
// focus. Where the stretch laid out holds focus (keepView), the scroll is
// carried over through it; else the view has jumped as far as the cursor,
// and the scroll is set so that QLineEdit's rules bring the cursor into view
// from the side it came.
void ShownLine::follow(int focus, bool keepView)
{
    const int length = m_control.length();
    const int oldFrom = m_from;
    const int anchorX = keepView ? qRound(layoutX(focus - oldFrom)) : 0;
    const bool forward = focus > m_from;

    const int wanted = viewsAround * lineWidth();
    for (int reach = stretchReach;; reach *= 2) {
        const int from = outsidePair(qMax(0, focus - reach), -1);
        const int to = outsidePair(qMin(length, focus + reach), 1);
        layOut(from, to);
        const qreal focusX = layoutX(focus - from);
        const qreal startX = layoutX(0);
        const qreal endX = layoutX(to - from);
        const bool enough = (from == 0 || qAbs(focusX - startX) >= wanted)
                            && (to == length || qAbs(endX - focusX) >= wanted);
        if (enough || (from == 0 && to == length))
            break;
    }
    const int focusX = qRound(layoutX(focus - m_from));
    if (keepView) {
        m_scroll += focusX - anchorX;
        return;
    }
    const bool right = forward == (m_direction == Qt::LeftToRight);
    m_scroll = right ? focusX - lineWidth() : focusX + 1;
}

// Reaches further towards the text's start or end, for a position asked
// beyond the stretch.
void ShownLine::grow(bool towardsStart)
{
    const int length = m_control.length();
    const int anchor = towardsStart ? m_from : m_to;
    const int anchorX = qRound(layoutX(anchor - m_from));
    const int reach = qMax(stretchReach, m_to - m_from);
    const int from = towardsStart ? outsidePair(qMax(0, m_from - reach), -1) : m_from;
    const int to = towardsStart ? m_to : outsidePair(qMin(length, m_to + reach), 1);
    layOut(from, to);
    m_scroll += qRound(layoutX(anchor - m_from)) - anchorX;
}

// A stretch's edge never splits a surrogate pair: one inside a pair moves by
// step, out of it.
int ShownLine::outsidePair(int position, int step) const
{
    const bool inside
        = position > 0 && position < m_control.length() && m_control.text().at(position).isLowSurrogate();
    return inside ? position + step : position;
}

int ShownLine::lineWidth() const
{
    return m_lineWidth > 0 ? m_lineWidth : assumedLineWidth;
}

qreal ShownLine::layoutX(int position) const
{
    return m_layout.lineAt(0).cursorToX(position);
}

bool ShownLine::reachesVisualLeft() const
{
    return m_direction == Qt::LeftToRight ? m_from == 0 : m_toFromEnd == 0;
}

bool ShownLine::reachesVisualRight() const
{
    return m_direction == Qt::LeftToRight ? m_toFromEnd == 0 : m_from == 0;
}

// QLineEdit's horizontal scrolling, on the stretch: where the stretch does
// not reach the text's end on a side, the text goes on beyond the view there.
void ShownLine::scroll(int lineWidth, Qt::Alignment alignment)
{
    m_lineWidth = lineWidth;
    ensureLaidOut();
    int cursor = m_control.cursor();
    if (m_control.preeditCursor() != -1)
        cursor += m_control.preeditCursor();
    const int cix = qRound(layoutX(cursor - m_from));
    const int widthUsed = qRound(m_layout.lineAt(0).naturalTextWidth()) + 1;
    const bool whole = reachesVisualLeft() && reachesVisualRight();
    if (whole && widthUsed <= lineWidth) {
        switch (alignment & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
        case Qt::AlignRight:
            m_scroll = widthUsed - lineWidth + 1;
            break;
        case Qt::AlignHCenter:
            m_scroll = (widthUsed - lineWidth) / 2;
            break;
        default:
            m_scroll = 0;
            break;
        }
    } else if (cix - m_scroll >= lineWidth) {
        m_scroll = cix - lineWidth + 1;
    } else if (cix - m_scroll < 0 && (m_scroll < widthUsed || !reachesVisualRight())) {
        m_scroll = cix;
    } else if (reachesVisualRight() && widthUsed - m_scroll < lineWidth) {
        m_scroll = widthUsed - lineWidth + 1;
    } else if (reachesVisualLeft()) {
        m_scroll = qMax(0, m_scroll);
    }
}

int ShownLine::xOf(int position)
{
    ensureLaidOut();
    return qRound(layoutX(position - m_from)) - m_scroll;
}

int ShownLine::positionAt(int x, QTextLine::CursorPosition mode)
{
    ensureLaidOut();
    while (x + m_scroll < 0 && !reachesVisualLeft())
        grow(m_direction == Qt::LeftToRight);
    while (x + m_scroll > m_layout.lineAt(0).naturalTextWidth() && !reachesVisualRight())
        grow(m_direction != Qt::LeftToRight);
    return m_from + m_layout.lineAt(0).xToCursor(x + m_scroll, mode);
}

int ShownLine::ascent()
{
    ensureLaidOut();
    return qRound(m_layout.lineAt(0).ascent());
}

int ShownLine::lineHeight()
{
    ensureLaidOut();
    return qRound(m_layout.lineAt(0).height());
}

QString ShownLine::laidOutText()
{
    ensureLaidOut();
    return m_layout.text();
}

void ShownLine::draw(QPainter *painter, QPoint lineTopLeft, const QList<QTextLayout::FormatRange> &selections,
                     const QRect &clip)
{
    ensureLaidOut();
    QList<QTextLayout::FormatRange> shifted = selections;
    for (QTextLayout::FormatRange &range : shifted) {
        const int end = qMin(range.start + range.length - m_from, int(m_layout.text().size()));
        range.start = qMax(0, range.start - m_from);
        range.length = qMax(0, end - range.start);
    }
    m_layout.draw(painter, lineTopLeft - QPoint(m_scroll, 0), shifted, clip);
}

void ShownLine::drawCursor(QPainter *painter, QPoint lineTopLeft, int position, int width)
{
    ensureLaidOut();
    m_layout.drawCursor(painter, lineTopLeft - QPoint(m_scroll, 0), position - m_from, width);
}

} // namespace toolkit
