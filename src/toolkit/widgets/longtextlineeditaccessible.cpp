/*
 * Answers assistive tools' questions about a LongTextLineEdit and carries out their edits. It
 * holds no text, cursor or selection of its own: each answer is read from the edit at the time of
 * the call, through edit(). A tool gets here by way of create(), then asks interface_cast() for
 * the text interfaces. Offsets count QString's UTF-16 units, and a range's end offset lies one
 * past its last character.
 */
#include "longtextlineeditaccessible.h"

#include "longtextlineedit.h"
#include "plaintextboundaries.h"

namespace toolkit {

LongTextLineEditAccessible::LongTextLineEditAccessible(LongTextLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
    // QAccessibleWidget reports objects connected to these signals as controlled by the edit.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QAccessibleInterface *LongTextLineEditAccessible::create(const QString &className, QObject *object)
{
    // Qt asks the factories again with each base class's name, so a subclass gets here too. The
    // name compared includes the namespace, as the meta-object gives it, and a match is what makes
    // the cast below valid.
    if (className == QLatin1String("toolkit::LongTextLineEdit"))
        return new LongTextLineEditAccessible(static_cast<LongTextLineEdit *>(object));
    return nullptr;
}

QString LongTextLineEditAccessible::text(QAccessible::Text t) const
{
    QString answer;
    if (t == QAccessible::Value)
        answer = edit()->text();
    // Every kind of text but Value arrives here still empty and is left to the base class, such as
    // the name and the description.
    if (answer.isEmpty())
        answer = QAccessibleWidget::text(t);
    return answer;
}

void LongTextLineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t == QAccessible::Value)
        edit()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State LongTextLineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

void *LongTextLineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The casts matter: with several base classes, each interface lies at its own address within
    // the object, and a void pointer can't be adjusted afterwards.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LongTextLineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // There is at most one selection, at index 0. Any other index, or no selection, leaves both
    // offsets at 0.
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int LongTextLineEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void LongTextLineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for one selection only, adding one replaces the one there is.
    setSelection(0, startOffset, endOffset);
}

void LongTextLineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void LongTextLineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The edit takes a length, not an end: offsets 3 and 8 become start 3, length 5.
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int LongTextLineEditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void LongTextLineEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString LongTextLineEditAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range has to stop here, since mid() takes a length of -1 as everything up to the
    // end of the text.
    if (startOffset > endOffset)
        return QString();
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

// The offset -2 stands for the cursor. Qt's own answers would search for
// the next word or sentence at the end of a text for ever.
QString LongTextLineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                     int *startOffset, int *endOffset) const
{
    return plainTextBeforeOffset(edit()->text(), offset == -2 ? cursorPosition() : offset, boundaryType,
                                 startOffset, endOffset);
}

QString LongTextLineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                    int *startOffset, int *endOffset) const
{
    return plainTextAfterOffset(edit()->text(), offset == -2 ? cursorPosition() : offset, boundaryType,
                                startOffset, endOffset);
}

QString LongTextLineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int *startOffset, int *endOffset) const
{
    return plainTextAtOffset(edit()->text(), offset == -2 ? cursorPosition() : offset, boundaryType,
                             startOffset, endOffset);
}

int LongTextLineEditAccessible::characterCount() const
{
    return int(edit()->text().size());
}

QRect LongTextLineEditAccessible::characterRect(int offset) const
{
    QRect rectangle = edit()->characterRectangle(offset);
    // The edit answers in its own coordinates, and tools expect the screen's. moveTo() keeps the
    // size, and a null rectangle is passed on unmoved.
    if (!rectangle.isNull())
        rectangle.moveTo(edit()->mapToGlobal(rectangle.topLeft()));
    return rectangle;
}

int LongTextLineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LongTextLineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The order decides where the cursor stays: it ends up at startIndex, so the start of the
    // substring has the last say over what is shown.
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

QString LongTextLineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void LongTextLineEditAccessible::deleteText(int startOffset, int endOffset)
{
    // text() returns a copy, so the change shows only once setText() puts the whole text back.
    // Deleting from 1 to 3 in "abcdef" removes two characters and sets "adef".
    edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
}

void LongTextLineEditAccessible::insertText(int offset, const QString &text)
{
    edit()->setText(edit()->text().insert(offset, text));
}

void LongTextLineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // The new text may differ in length from the range: replacing 1 to 3 in "abcdef" with "X" sets
    // "aXdef".
    edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
}

LongTextLineEdit *LongTextLineEditAccessible::edit() const
{
    // The constructor accepts nothing but a LongTextLineEdit, so the cast needs no check.
    return static_cast<LongTextLineEdit *>(widget());
}

} // namespace toolkit
