#include "memo.h"

#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>

#include <algorithm>

namespace toolkit {

namespace {

const QString crLf = QStringLiteral("\r\n");

// How the document holds a line break.
constexpr QChar shownBreak = QChar::ParagraphSeparator;

// The document lays out a paragraph in time that grows with the square of its
// length, and a pasted text can make one line a million characters long. The
// document therefore shows a longer run of a line in paragraphs of at most
// this many characters, broken after a blank in their second half if there is
// one; with word wrap the break shows as one row ending early.
constexpr int longestShownParagraph = 1000;

// Characters the document would take for a line or frame break of its own.
// Shown as a line break or a replacement character, so that every one still
// stands for exactly one character of the text.
QChar shownCharacter(QChar character)
{
    switch (character.unicode()) {
    case u'\r':
    case u'\n':
    case QChar::ParagraphSeparator:
        return shownBreak;
    case 0xFDD0: // the document's start of a frame
    case 0xFDD1: // the document's end of a frame
        return QChar::ReplacementCharacter;
    default:
        return character;
    }
}

// Whether a character shows as itself and counts as no blank: a long run of
// such characters goes into the shown text at once.
bool isPlainCharacter(QChar character)
{
    return character != QLatin1Char(' ') && character != shownBreak && shownCharacter(character) == character;
}

// Replaces the positions from start up to end with inserted, which lie
// there, and moves those after them by shift.
template<typename Position>
void replacePositions(std::vector<Position> &positions, Position start, Position end, Position shift,
                      const std::vector<Position> &inserted)
{
    const auto first = std::lower_bound(positions.begin(), positions.end(), start);
    const auto last = std::lower_bound(first, positions.end(), end);
    for (auto position = last; position != positions.end(); ++position)
        *position += shift;
    positions.insert(positions.erase(first, last), inserted.begin(), inserted.end());
}

} // namespace

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
    // A word longer than a row is broken where the row ends, as a system edit
    // control does.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // An unfocused text area draws its selection like unselected text.
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        colours.setBrush(group, QPalette::Highlight, colours.brush(group, QPalette::Base));
        colours.setBrush(group, QPalette::HighlightedText, colours.brush(group, QPalette::Text));
    }
    setPalette(colours);

    // Also emitted when the text area is given another document.
    connect(this, &QPlainTextEdit::textChanged, this, &Memo::followDocument);
}

void Memo::appendLine(const QString &line)
{
    appendLines({line});
}

// All lines go into the document in one insertion, which lays it out once.
void Memo::appendLines(const QStringList &lines)
{
    int documentPosition = document()->characterCount() - 1;
    // A line takes at most one shown break for every half of the longest
    // paragraph, and its line end.
    qsizetype shownSize = 0;
    for (const QString &line : lines)
        shownSize += line.size() + line.size() / (longestShownParagraph / 2) + 1;
    QString shown;
    shown.reserve(shownSize);
    for (const QString &line : lines) {
        qsizetype paragraphStart = shown.size();
        qsizetype lastBlank = -1;
        qsizetype i = 0;
        while (i < line.size()) {
            const qsizetype paragraphEnd = i + longestShownParagraph - (shown.size() - paragraphStart);
            qsizetype runEnd = i;
            while (runEnd < line.size() && runEnd < paragraphEnd && isPlainCharacter(line.at(runEnd)))
                ++runEnd;
            if (runEnd > i) {
                shown += QStringView(line).sliced(i, runEnd - i);
                documentPosition += int(runEnd - i);
                i = runEnd;
            } else {
                if (line.at(i) == QLatin1Char('\r') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('\n')) {
                    m_crLfBreaks.push_back(documentPosition);
                    ++i;
                }
                const QChar character = shownCharacter(line.at(i));
                shown += character;
                ++documentPosition;
                ++i;
                if (character == shownBreak) {
                    paragraphStart = shown.size();
                    lastBlank = -1;
                } else if (character == QLatin1Char(' ')) {
                    lastBlank = shown.size();
                }
            }
            if (shown.size() - paragraphStart == longestShownParagraph) {
                const qsizetype breakAt =
                        lastBlank > paragraphStart + longestShownParagraph / 2 ? lastBlank : shown.size();
                const int breakPosition = documentPosition - int(shown.size() - breakAt);
                shown.insert(breakAt, shownBreak);
                m_wrapBreaks.push_back(breakPosition);
                ++documentPosition;
                paragraphStart = breakAt + 1;
                lastBlank = -1;
            }
        }
        m_crLfBreaks.push_back(documentPosition);
        shown += shownBreak;
        ++documentPosition;

        m_text += line;
        m_lineEnds.push_back(m_text.size());
        m_text += crLf;
    }
    m_shown += shown;
    const QScopedValueRollback<bool> appending(m_appending, true);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(shown);
}

QStringList Memo::lines() const
{
    QStringList lines;
    qsizetype start = 0;
    for (const qsizetype end : m_lineEnds) {
        lines += m_text.sliced(start, end - start);
        start = end + crLf.size();
    }
    if (start < m_text.size())
        lines += m_text.sliced(start);
    return lines;
}

QString Memo::text() const
{
    return m_text;
}

// The document is compared with what it held before: the change is what lies
// between their longest common start and their longest common end.
void Memo::followDocument()
{
    if (m_appending)
        return;
    const QString shown = document()->toRawText();
    const qsizetype common = std::min(m_shown.size(), shown.size());
    const qsizetype start =
            std::mismatch(m_shown.cbegin(), m_shown.cbegin() + common, shown.cbegin()).first - m_shown.cbegin();
    const qsizetype end =
            std::mismatch(m_shown.crbegin(), m_shown.crbegin() + (common - start), shown.crbegin()).first
            - m_shown.crbegin();
    if (start == m_shown.size() && start == shown.size())
        return;
    replaceShown(int(start), int(m_shown.size() - start - end),
                 QStringView(shown).sliced(start, shown.size() - start - end));
}

void Memo::replaceShown(int position, int removed, QStringView added)
{
    const qsizetype textStart = textPosition(position);
    const qsizetype textEnd = textPosition(position + removed);
    QString text;
    std::vector<int> crLfBreaks;
    std::vector<qsizetype> lineEnds;
    for (qsizetype i = 0; i < added.size(); ++i) {
        if (added.at(i) == shownBreak) {
            crLfBreaks.push_back(position + int(i));
            lineEnds.push_back(textStart + text.size());
            text += crLf;
        } else {
            text += added.at(i);
        }
    }
    const int shownShift = int(added.size()) - removed;
    replacePositions(m_crLfBreaks, position, position + removed, shownShift, crLfBreaks);
    replacePositions(m_wrapBreaks, position, position + removed, shownShift, {});
    replacePositions(m_lineEnds, textStart, textEnd, text.size() - (textEnd - textStart), lineEnds);
    m_text.replace(textStart, textEnd - textStart, text);
    m_shown.replace(position, removed, added.data(), added.size());
}

// A position in the text: the document position plus one for every CR LF
// before it, which the document shows as a single line break, and less one
// for every break the document shows only to keep its paragraphs short.
qsizetype Memo::textPosition(int documentPosition) const
{
    const auto before = [documentPosition](const std::vector<int> &breaks) {
        return std::lower_bound(breaks.begin(), breaks.end(), documentPosition) - breaks.begin();
    };
    return documentPosition + before(m_crLfBreaks) - before(m_wrapBreaks);
}

QMimeData *Memo::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const qsizetype start = textPosition(selection.selectionStart());
    const qsizetype end = textPosition(selection.selectionEnd());
    auto *data = new QMimeData;
    data->setText(text().mid(start, end - start));
    return data;
}

} // namespace toolkit
