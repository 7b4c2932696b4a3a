/*
 * Finds the character, word, sentence, line or paragraph at, before or after an offset in a plain
 * string, without a document or cursor. Each of the three public functions turns -1 into the end
 * of the text, finds the item's bounds through itemAt() or itemOfCharacter(), and lets answer()
 * set both offsets and cut out the text. Bounds run from the first UTF-16 unit up to, but not
 * including, the end. Where there is no item, the offsets are -1 and the string is empty.
 */
#include "plaintextboundaries.h"

#include <QTextBoundaryFinder>

#include <optional>
#include <utility>

namespace toolkit {

namespace {

using Bounds = std::pair<int, int>;

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType boundaryType)
{
    switch (boundaryType) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

bool boundsAnItem(const QTextBoundaryFinder &finder)
{
    // A word finder also stops between blanks and punctuation marks; only stops where a word
    // starts or ends count here. In "ab, cd" the stop at 3 is passed over, so the comma and blank
    // form one item from 2 to 4.
    return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// The item that the character at offset, inside the text, belongs to.
Bounds itemOfCharacter(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType)
{
    const int size = int(text.size());
    if (boundaryType == QAccessible::NoBoundary)
        return {0, size};
    if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary) {
        // A line owns the LF that ends it: in "ab\ncd" offset 2 gives 0 to 3, and offset 3 gives 3
        // to 5. Offset 0 is set apart because lastIndexOf() takes -1 as a search from the last
        // character.
        const int start = offset > 0 ? int(text.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1 : 0;
        const int lineEnd = int(text.indexOf(QLatin1Char('\n'), offset));
        return {start, lineEnd < 0 ? size : lineEnd + 1};
    }
    QTextBoundaryFinder finder(finderType(boundaryType), text);
    finder.setPosition(offset);
    while (finder.position() > 0 && !boundsAnItem(finder))
        finder.toPreviousBoundary();
    const int start = int(finder.position());
    qsizetype next = finder.toNextBoundary();
    while (next >= 0 && next < size && !boundsAnItem(finder))
        next = finder.toNextBoundary();
    // toNextBoundary() returns -1 once no boundary is left; the item then runs to the end.
    return {start, next < 0 ? size : int(next)};
}

// The item the offset lies in; -1 already stands for the end.
std::optional<Bounds> itemAt(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType)
{
    const int size = int(text.size());
    if (text.isEmpty() || offset < 0 || offset > size)
        return std::nullopt;
    if (offset < size)
        return itemOfCharacter(text, offset, boundaryType);
    // No character stands at the end of the text, but the last word, sentence or line still counts
    // as the item there.
    if (boundaryType == QAccessible::CharBoundary)
        return std::nullopt;
    return itemOfCharacter(text, size - 1, boundaryType);
}

int endStandingForMinusOne(const QString &text, int offset)
{
    return offset == -1 ? int(text.size()) : offset;
}

QString answer(const QString &text, const std::optional<Bounds> &item, int *startOffset, int *endOffset)
{
    *startOffset = item ? item->first : -1;
    *endOffset = item ? item->second : -1;
    return item ? text.mid(item->first, item->second - item->first) : QString();
}

} // namespace

QString plainTextAtOffset(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                          int *startOffset, int *endOffset)
{
    return answer(text, itemAt(text, endStandingForMinusOne(text, offset), boundaryType), startOffset,
                  endOffset);
}

QString plainTextBeforeOffset(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                              int *startOffset, int *endOffset)
{
    offset = endStandingForMinusOne(text, offset);
    std::optional<Bounds> before;
    if (!text.isEmpty() && offset >= 0 && offset <= text.size() && boundaryType != QAccessible::NoBoundary) {
        const std::optional<Bounds> item = itemAt(text, offset, boundaryType);
        // At the end of the text the item before is the last item itself: in "ab cd", by words,
        // offset 5 gives "cd" at 3 to 5, while offset 4, inside "cd", gives the blank at 2 to 3.
        const int itemStart = item && offset < text.size() ? item->first : offset;
        if (itemStart > 0)
            before = itemOfCharacter(text, itemStart - 1, boundaryType);
    }
    return answer(text, before, startOffset, endOffset);
}

QString plainTextAfterOffset(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset)
{
    offset = endStandingForMinusOne(text, offset);
    std::optional<Bounds> after;
    if (boundaryType != QAccessible::NoBoundary) {
        const std::optional<Bounds> item = itemAt(text, offset, boundaryType);
        // An item's end is the offset of the next item's first character, unless the text ends
        // there.
        if (item && item->second < text.size())
            after = itemOfCharacter(text, item->second, boundaryType);
    }
    return answer(text, after, startOffset, endOffset);
}

} // namespace toolkit
