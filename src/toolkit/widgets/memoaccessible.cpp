/*
 * Answers what accessibility tools ask about a text area by reading the view's document, cursor
 * and geometry on each call; it keeps no copy of them. Offsets are positions in the view's
 * document, up to characterCount(), not positions in the held text. The boundary queries check
 * their offset with cursorAt(), which also presets the returned offsets to -1, and then cut out
 * the item with itemAt(). A change of cursor or selection is made on a copy of the view's cursor
 * and takes effect only once that copy is set back.
 */
#include "memoaccessible.h"

#include "memo.h"
#include "memoview.h"
#include "memoviewaccessible.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace toolkit {

MemoAccessible::MemoAccessible(Memo *memo)
    : QAccessibleWidget(memo, QAccessible::EditableText)
{
}

// Qt tries a widget's own class name and then those of its base classes, so null for an unknown
// name lets the search go on.
QAccessibleInterface *MemoAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("toolkit::Memo"))
        return new MemoAccessible(static_cast<Memo *>(object));
    if (className == QLatin1String("toolkit::MemoView"))
        return new MemoViewAccessible(static_cast<MemoView *>(object));
    return nullptr;
}

void *MemoAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The text interface is a second base class, so the cast must adjust the pointer before it
    // goes out as void *.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString MemoAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(t);
}

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    state.readOnly = true;
    return state;
}

int MemoAccessible::childCount() const
{
    // The view is a child widget, which QAccessibleWidget would count; the four child queries have
    // to agree in hiding it.
    return 0;
}

QAccessibleInterface *MemoAccessible::child(int) const
{
    return nullptr;
}

int MemoAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *MemoAccessible::childAt(int, int) const
{
    return nullptr;
}

void MemoAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    const QTextCursor cursor = view()->textCursor();
    // For an index other than 0, or without a selection, both offsets stay 0.
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int MemoAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    // A QTextCursor holds one selection, so adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int count = characterCount();
    QTextCursor cursor = view()->textCursor();
    // This call moves anchor and position together and the next leaves the anchor behind, so the
    // cursor ends at endOffset even when that is the lower one. With 7 characters, 5 and 20 select
    // from 5 to 7.
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int MemoAccessible::cursorPosition() const
{
    return view()->textCursor().position();
}

void MemoAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = view()->textCursor();
    // Moves the anchor too, so an existing selection is dropped.
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    view()->setTextCursor(cursor);
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    const int start = std::clamp(startOffset, 0, count);
    const int end = std::clamp(endOffset, 0, count);
    if (start >= end)
        return QString();
    QTextCursor cursor = view()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // selectedText() gives a break between paragraphs as U+2029. Where "ab" and "cd" are shown on
    // two lines, offsets 1 to 4 give "b", LF, "c".
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString MemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    QTextCursor cursor;
    if (!cursorAt(offset, &cursor, startOffset, endOffset))
        return QString();
    // The character just before the current item lies in the item wanted: for CharBoundary at
    // offset 3 the current item starts at 3, the cursor goes to 2 and the answer is 2 to 3. If the
    // current item starts at 0, nothing precedes it and the offsets stay -1.
    const int itemStart = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType).first;
    if (itemStart <= 0)
        return QString();
    cursor.setPosition(itemStart - 1);
    return itemAt(cursor, boundaryType, startOffset, endOffset);
}

QString MemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    QTextCursor cursor;
    if (!cursorAt(offset, &cursor, startOffset, endOffset))
        return QString();
    cursor.setPosition(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType).second);
    return itemAt(cursor, boundaryType, startOffset, endOffset);
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                     int *endOffset) const
{
    QTextCursor cursor;
    if (!cursorAt(offset, &cursor, startOffset, endOffset))
        return QString();
    return itemAt(cursor, boundaryType, startOffset, endOffset);
}

int MemoAccessible::characterCount() const
{
    // QTextDocument counts the end of its last paragraph as a character, though no text stands
    // there: an empty document has 1, which gives 0 here.
    return view()->document()->characterCount() - 1;
}

// The cell of the character on the screen: where the cursor stands before
// it, as wide as the character is drawn.
QRect MemoAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return QRect();
    // This copy is never set back, so measuring does not move the user's cursor.
    QTextCursor cursor = view()->textCursor();
    cursor.setPosition(offset);
    const QRect before = view()->cursorRect(cursor);
    const int width = view()->fontMetrics().horizontalAdvance(text(offset, offset + 1));
    return QRect(view()->viewport()->mapToGlobal(before.topLeft()), QSize(width, before.height()));
}

int MemoAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inView = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(inView))
        return -1;
    return view()->cursorForPosition(inView).position();
}

// Scrolls nothing, as Qt's interface of a QPlainTextEdit does.
void MemoAccessible::scrollToSubstring(int, int) {}

// The view draws all of its text alike, so a paragraph has the same
// attributes throughout.
QString MemoAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    QTextCursor cursor;
    if (!cursorAt(offset, &cursor, startOffset, endOffset))
        return QString();
    // A paragraph's length counts a break at its end, which the last paragraph lacks, hence the
    // limit below: after a shown "ab" and its break, the empty last paragraph starts at 3 with
    // length 1, and 4 is cut to 3.
    const QTextBlock paragraph = cursor.block();
    *startOffset = paragraph.position();
    *endOffset = std::min(paragraph.position() + paragraph.length(), characterCount());
    const QFont font = view()->font();
    QString attributes = QStringLiteral("font-family:\"%1\";").arg(font.family());
    // pointSize() is -1 for a font sized in pixels; the size is then left out.
    if (font.pointSize() > 0)
        attributes += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
    attributes += QStringLiteral("font-weight:%1;font-style:%2;text-position:baseline;")
                      .arg(QLatin1String(font.bold() ? "bold" : "normal"),
                           QLatin1String(font.italic() ? "italic" : "normal"));
    if (paragraph.textDirection() == Qt::RightToLeft)
        attributes += QStringLiteral("writing-mode:rl;");
    return attributes;
}

QPlainTextEdit *MemoAccessible::view() const
{
    return static_cast<Memo *>(widget())->m_view;
}

// The cursor is first copied from the view's, because a default-constructed QTextCursor belongs to
// no document and could not be positioned. On failure it is left as it was.
bool MemoAccessible::cursorAt(int offset, QTextCursor *cursor, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    const int count = characterCount();
    if (offset == -1)
        offset = count;
    else if (offset == -2)
        offset = cursorPosition();
    if (offset < 0 || offset > count)
        return false;
    *cursor = view()->textCursor();
    cursor->setPosition(offset);
    return true;
}

QString MemoAccessible::itemAt(const QTextCursor &cursor, QAccessible::TextBoundaryType boundaryType,
                               int *startOffset, int *endOffset) const
{
    const QPair<int, int> item = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    *startOffset = item.first;
    *endOffset = item.second;
    return text(item.first, item.second);
}

} // namespace toolkit
