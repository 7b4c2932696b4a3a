#include "cursorpositions.h"

#include <QTextLayout>

namespace toolkit::cursorpositions {

namespace {

// Up to this length the boundaries are taken from the whole text; beyond it
// from a stretch reaching this far on either side of the cursor, grown where
// a cluster reaches further.
constexpr int wholeTextLength = 8192;
constexpr int stretchReach = 1024;

bool shownAsBlank(QChar c)
{
    return (c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
}

bool isBlank(QChar c)
{
    return shownAsBlank(c) || c.isSpace();
}

// The punctuation at which QTextLayout's word steps stop.
bool isWordSeparator(QChar c)
{
    static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    return separators.contains(c);
}

// A stretch of a text laid out for its character attributes, which
// QTextLayout computes without shaping.
class Stretch
{
public:
    Stretch(const QString &text, int from, int to)
        : m_from(from)
        , m_to(to)
        , m_layout(displayed(QStringView(text).mid(from, to - from)))
    {
    }

    int from() const { return m_from; }
    int to() const { return m_to; }
    int next(int position) const { return m_from + m_layout.nextCursorPosition(position - m_from); }
    int previous(int position) const { return m_from + m_layout.previousCursorPosition(position - m_from); }

private:
    int m_from;
    int m_to;
    QTextLayout m_layout;
};

// The start of a stretch reaching back from position; it does not start
// inside a run of regional indicators, whose pairs count from the run's
// start.
int stretchStart(const QString &text, int position, int reach)
{
    int from = qMax(0, position - reach);
    while (from > 1 && text.at(from - 1).isLowSurrogate()
           && QChar::surrogateToUcs4(text.at(from - 2), text.at(from - 1)) >= 0x1F1E6
           && QChar::surrogateToUcs4(text.at(from - 2), text.at(from - 1)) <= 0x1F1FF)
        from -= 2;
    if (from > 0 && text.at(from).isLowSurrogate())
        --from;
    return from;
}

} // namespace

QString displayed(QStringView text)
{
    QString shown = text.toString();
    QChar *c = shown.data();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shownAsBlank(c[i]))
            c[i] = QChar(0x20);
    }
    return shown;
}

// The grapheme boundary after or before position, from a stretch around
// it that grows until the boundary lies inside it or it holds the text.
static int characterStep(const QString &text, int position, bool forward)
{
    const int length = int(text.size());
    for (int reach = stretchReach;; reach *= 2) {
        const bool whole = length <= wholeTextLength || reach >= length;
        const int from = whole ? 0 : stretchStart(text, position, reach);
        const int to = whole ? length : qMin(length, position + reach);
        const Stretch stretch(text, from, to);
        const int step = forward ? stretch.next(position) : stretch.previous(position);
        if (forward ? step < to || to == length : step > from || from == 0)
            return step;
    }
}

int nextCharacter(const QString &text, int position)
{
    if (position < 0 || position >= text.size())
        return position;
    return characterStep(text, position, true);
}

int previousCharacter(const QString &text, int position)
{
    if (position <= 0 || position > text.size())
        return position;
    return characterStep(text, position, false);
}

int nextWord(const QString &text, int position)
{
    const int length = int(text.size());
    if (position < 0 || position >= length)
        return position;
    if (isWordSeparator(text.at(position))) {
        ++position;
        while (position < length && isWordSeparator(text.at(position)))
            ++position;
    } else {
        while (position < length && !isBlank(text.at(position)) && !isWordSeparator(text.at(position)))
            ++position;
    }
    while (position < length && isBlank(text.at(position)))
        ++position;
    return position;
}

int previousWord(const QString &text, int position)
{
    const int length = int(text.size());
    if (position <= 0 || position > length)
        return position;
    while (position > 0 && isBlank(text.at(position - 1)))
        --position;
    if (position > 0 && isWordSeparator(text.at(position - 1))) {
        --position;
        while (position > 0 && isWordSeparator(text.at(position - 1)))
            --position;
    } else {
        while (position > 0 && !isBlank(text.at(position - 1)) && !isWordSeparator(text.at(position - 1)))
            --position;
    }
    return position;
}

} // namespace toolkit::cursorpositions
