#ifndef KELM_WIDGETS_SHOWNLINE_H
#define KELM_WIDGETS_SHOWNLINE_H

#include <QFont>
#include <QTextLayout>

namespace toolkit {

class LineEditControl;

// What a single-line edit shows of its text: the text laid out as QLineEdit
// lays it out, with the input method's composition in it, and scrolled by
// QLineEdit's rules so that the cursor stays in view. QLineEdit lays out the
// whole text after every change, a tenth of a second for a million
// characters; so a text longer than wholeTextLength is laid out only in a
// stretch around the cursor, reaching well beyond the view on both sides,
// which moves along when the cursor comes near its ends or a position
// beyond it is asked for. All x positions here are relative to the view's
// left edge.
class ShownLine
{
public:
    static constexpr int wholeTextLength = 10000;

    explicit ShownLine(const LineEditControl &control);

    void setFont(const QFont &font);
    // The text, its direction or its composition changed.
    void invalidate();
    // Characters were replaced at position: a stretch after them moves
    // along, so that it keeps showing the same characters.
    void replace(int position, int removed, int inserted);

    // Scrolls as QLineEdit does at a paint, for a line lineWidth wide with
    // the given horizontal alignment (already made visual).
    void scroll(int lineWidth, Qt::Alignment alignment);

    // Where a position of the shown text (the composition counted in) is,
    // and the position at an x, as QTextLine's cursorToX and xToCursor.
    int xOf(int position);
    int positionAt(int x, QTextLine::CursorPosition mode = QTextLine::CursorBetweenCharacters);

    int ascent();
    int lineHeight();
    // The text laid out, for the height its glyphs need.
    QString laidOutText();

    void draw(QPainter *painter, QPoint lineTopLeft, const QList<QTextLayout::FormatRange> &selections,
              const QRect &clip);
    void drawCursor(QPainter *painter, QPoint lineTopLeft, int position, int width);

private:
    bool isWhole() const;
    void ensureLaidOut();
    void layOut(int from, int to);
    void follow(int focus, bool keepView);
    void grow(bool towardsStart);
    int outsidePair(int position, int step) const;
    // The line's width as last painted, or a likely one before.
    int lineWidth() const;
    qreal layoutX(int position) const;
    bool reachesVisualLeft() const;
    bool reachesVisualRight() const;

    const LineEditControl &m_control;
    QTextLayout m_layout;
    bool m_dirty = true;
    bool m_laidOut = false;
    // Whether the whole text is laid out, rather than a stretch of it.
    bool m_whole = true;
    // The stretch laid out: its first character counted from the text's
    // start and its end from the text's end, so that a change inside it
    // moves neither edge.
    int m_from = 0;
    int m_to = 0;
    int m_toFromEnd = 0;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    // QLineEdit's horizontal scroll in the layout's coordinates: where the
    // view's left edge is.
    int m_scroll = 0;
    int m_lineWidth = 0;
};

} // namespace toolkit

#endif // KELM_WIDGETS_SHOWNLINE_H
