#include "memotext.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace toolkit {

namespace {

const QString crLf = QStringLiteral("\r\n");

// How the document holds a line break.
constexpr QChar shownBreak = QChar::ParagraphSeparator;

// Characters the document would take for a line break of its own.
bool isLineBreak(QChar character)
{
    return character == u'\r' || character == u'\n' || character == QChar::ParagraphSeparator;
}

// The document's start and end of a frame.
bool isFrameCharacter(QChar character)
{
    return character == QChar(0xFDD0) || character == QChar(0xFDD1);
}

void appendShownCharacters(QStringView characters, QString &shown)
{
    const qsizetype start = shown.size();
    shown += characters;
    std::replace_if(shown.begin() + start, shown.end(), isFrameCharacter, QChar(QChar::ReplacementCharacter));
}

// Where the first paragraph of a run longer than a paragraph ends. The run
// starts at a grapheme boundary, so the clusters found in its first
// paragraph are those of the whole line; whether one ends at the longest
// length depends on the character after it too, perhaps a surrogate pair.
qsizetype paragraphEnd(QStringView run)
{
    constexpr qsizetype longest = MemoText::longestShownParagraph;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                  run.first(std::min(run.size(), longest + 2)));
    const QStringView paragraph = run.first(longest);
    for (qsizetype blank = paragraph.lastIndexOf(u' '); blank + 1 > longest / 2;
         blank = paragraph.lastIndexOf(u' ', blank - 1)) {
        graphemes.setPosition(blank + 1);
        if (graphemes.isAtBoundary())
            return blank + 1;
    }
    graphemes.setPosition(longest);
    if (graphemes.isAtBoundary())
        return longest;
    const qsizetype clusterStart = graphemes.toPreviousBoundary();
    if (clusterStart > 0)
        return clusterStart;
    const bool insidePair = run.at(longest - 1).isHighSurrogate() && run.at(longest).isLowSurrogate();
    return insidePair ? longest - 1 : longest;
}

} // namespace

// All the lines' shown characters are made in one string, which the text
// area inserts at once, so that the document lays itself out once.
QString MemoText::append(const QStringList &lines)
{
    qsizetype shownSize = 0;
    for (const QString &line : lines)
        shownSize += line.size() + line.size() / (longestShownParagraph / 2) + 1;
    QString shown;
    shown.reserve(shownSize);
    for (const QString &line : lines) {
        QStringView rest(line);
        while (true) {
            const auto lineBreak = std::find_if(rest.begin(), rest.end(), isLineBreak);
            appendShownRun(rest.first(lineBreak - rest.begin()), shown);
            if (lineBreak == rest.end())
                break;
            const bool crLfInLine
                = *lineBreak == u'\r' && lineBreak + 1 != rest.end() && lineBreak[1] == u'\n';
            if (crLfInLine)
                m_crLfBreaks.push_back(m_shownSize + int(shown.size()));
            shown += shownBreak;
            rest = rest.sliced(lineBreak - rest.begin() + (crLfInLine ? 2 : 1));
        }
        m_crLfBreaks.push_back(m_shownSize + int(shown.size()));
        shown += shownBreak;

        m_text += line;
        m_lineEnds.push_back(m_text.size());
        m_text += crLf;
    }
    m_shownSize += int(shown.size());
    return shown;
}

void MemoText::appendShownRun(QStringView run, QString &shown)
{
    while (run.size() > longestShownParagraph) {
        const qsizetype end = paragraphEnd(run);
        appendShownCharacters(run.first(end), shown);
        m_paragraphBreaks.push_back(m_shownSize + int(shown.size()));
        shown += shownBreak;
        run = run.sliced(end);
    }
    appendShownCharacters(run, shown);
}

void MemoText::clear()
{
    m_text.clear();
    m_lineEnds.clear();
    m_shownSize = 0;
    m_crLfBreaks.clear();
    m_paragraphBreaks.clear();
}

QStringList MemoText::lines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_lineEnds.size()));
    qsizetype start = 0;
    for (const qsizetype end : m_lineEnds) {
        lines += m_text.sliced(start, end - start);
        start = end + crLf.size();
    }
    return lines;
}

QString MemoText::text() const
{
    return m_text;
}

QString MemoText::textShownBetween(int shownStart, int shownEnd) const
{
    const qsizetype start = textPosition(shownStart);
    return m_text.sliced(start, textPosition(shownEnd) - start);
}

// A position in the text: the shown position plus one for every CR LF
// before it, which shows as a single line break, and less one for every
// break that only keeps a paragraph short.
qsizetype MemoText::textPosition(int shownPosition) const
{
    const auto before = [shownPosition](const std::vector<int> &breaks) {
        return std::lower_bound(breaks.begin(), breaks.end(), shownPosition) - breaks.begin();
    };
    return shownPosition + before(m_crLfBreaks) - before(m_paragraphBreaks);
}

} // namespace toolkit
