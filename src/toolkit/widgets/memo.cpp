#include "memo.h"

#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace toolkit {

namespace {

const QString crLf = QStringLiteral("\r\n");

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
        return QLatin1Char('\n');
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
    return character != QLatin1Char(' ') && character != QLatin1Char('\n')
            && shownCharacter(character) == character;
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
}

void Memo::clear()
{
    QPlainTextEdit::clear();
    m_lines.clear();
    m_crLfBreaks.clear();
    m_wrapBreaks.clear();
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
                if (character == QLatin1Char('\n')) {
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
                shown.insert(breakAt, QLatin1Char('\n'));
                m_wrapBreaks.push_back(breakPosition);
                ++documentPosition;
                paragraphStart = breakAt + 1;
                lastBlank = -1;
            }
        }
        m_crLfBreaks.push_back(documentPosition);
        shown += QLatin1Char('\n');
        ++documentPosition;

        m_lines += line;
    }
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(shown);
}

QStringList Memo::lines() const
{
    return m_lines;
}

QString Memo::text() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + crLf;
    return text;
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
