/*
 * A read-only text area that the program fills at its end. appendLine() closes each line with a
 * break, so the document always ends in an empty block, which lines() drops again. Inside the
 * document a break is a single character; text() and createMimeDataFromSelection() turn it into CR
 * LF on the way out.
 */
#include "toolkit/memo.h"

#include <QMimeData>
#include <QTextCursor>

namespace toolkit {

namespace {

const QString crLf = QStringLiteral("\r\n");

// The document separates lines by paragraph separators; outside the text area
// lines end in CR LF.
QString withCrLf(QString documentText)
{
    return documentText.replace(QChar::ParagraphSeparator, crLf);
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
    // Otherwise the program's own insertions would pile up in the undo history.
    setUndoRedoEnabled(false);

    // An unfocused text area draws its selection like unselected text.
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        colours.setBrush(group, QPalette::Highlight, colours.brush(group, QPalette::Base));
        colours.setBrush(group, QPalette::HighlightedText, colours.brush(group, QPalette::Text));
    }
    setPalette(colours);
}

bool Memo::wordWrap() const
{
    return lineWrapMode() == QPlainTextEdit::WidgetWidth;
}

void Memo::setWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Memo::appendLine(const QString &line)
{
    // A separate cursor, since inserting through the widget's own would replace what the user has
    // selected.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    QString lines = line;
    // One break for each CR LF: "a\r\nb" goes in as "a\nb\n", two lines.
    lines.replace(crLf, QStringLiteral("\n"));
    lines.append(QLatin1Char('\n'));
    end.insertText(lines);
}

void Memo::appendLines(const QStringList &lines)
{
    for (const QString &line : lines)
        appendLine(line);
}

QStringList Memo::lines() const
{
    QStringList lines = toPlainText().split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty piece that is no line. An empty document splits
    // into one empty piece, which leaves no lines.
    lines.removeLast();
    return lines;
}

QString Memo::text() const
{
    QString text;
    for (const QString &line : lines())
        text += line + crLf;
    return text;
}

QMimeData *Memo::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(withCrLf(textCursor().selectedText()));
    return data;
}

} // namespace toolkit
