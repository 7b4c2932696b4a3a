/*
 * Holds the text, cursor, selection, composition and undo history of a single-line edit and turns
 * key and input method events into changes to them. Edits change the text through insertText and
 * removeText, which keep the direction counts right and report the replaced range, while
 * addCommand records what undo needs. The internal steps mostly mark text and selection as dirty;
 * finishChange, called at the end of an edit, turns the marks into signals. A break between undo
 * steps is likewise only a flag until the next change is recorded.
 */
#include "lineeditcontrol.h"

#include "cursorpositions.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace toolkit {

using Kind = EditHistory::Kind;

namespace {

// Whether the platform's keys are those of Windows, where Left and Right
// with a selection move from the cursor rather than to the selection's
// edge. Only Windows' keys redo with Alt+Shift+Backspace.
bool hasWindowsKeys()
{
    return QKeySequence::keyBindings(QKeySequence::Redo)
        .contains(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace));
}

} // namespace

LineEditControl::LineEditControl(QObject *accessibleObject)
    : m_accessibleObject(accessibleObject)
    , m_windowsKeys(hasWindowsKeys())
{
}

QString LineEditControl::text() const
{
    // A null text goes out as an empty one, so text() and the signals that carry it never hand
    // over a null string.
    return m_text.isNull() ? QStringLiteral("") : m_text;
}

int LineEditControl::length() const
{
    return int(m_text.size());
}

int LineEditControl::cursor() const
{
    return m_cursor;
}

bool LineEditControl::hasSelectedText() const
{
    return !m_text.isEmpty() && m_selectionEnd > m_selectionStart;
}

bool LineEditControl::allSelected() const
{
    return !m_text.isEmpty() && m_selectionStart == 0 && m_selectionEnd == length();
}

QString LineEditControl::selectedText() const
{
    return hasSelectedText() ? m_text.mid(m_selectionStart, m_selectionEnd - m_selectionStart) : QString();
}

int LineEditControl::selectionStart() const
{
    return hasSelectedText() ? m_selectionStart : -1;
}

int LineEditControl::selectionEnd() const
{
    return hasSelectedText() ? m_selectionEnd : -1;
}

int LineEditControl::selectionBegin() const
{
    return m_selectionStart;
}

int LineEditControl::selectionFinish() const
{
    return m_selectionEnd;
}

int LineEditControl::anchor() const
{
    // Without a selection both are -1 and thus equal. With 2 to 5 selected and the cursor at 2 the
    // anchor is 5; with the cursor at 5 it is 2.
    if (selectionStart() == selectionEnd())
        return m_cursor;
    return selectionStart() == m_cursor ? selectionEnd() : selectionStart();
}

bool LineEditControl::isUndoAvailable() const
{
    return m_history.hasBefore();
}

bool LineEditControl::isRedoAvailable() const
{
    return m_history.hasAfter();
}

// As QLineEdit's: the direction of the text's first strong character unless
// a direction key chose one; with no text, neither direction.
Qt::LayoutDirection LineEditControl::layoutDirection() const
{
    if (m_layoutDirection == Qt::LayoutDirectionAuto && !m_text.isEmpty())
        return m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return m_layoutDirection;
}

Qt::LayoutDirection LineEditControl::chosenDirection() const
{
    return m_layoutDirection;
}

// As QTextLayout finds the direction of a line it is not told: from the
// first character with a direction of its own, the composition counted in.
Qt::LayoutDirection LineEditControl::shownDirection() const
{
    if (m_layoutDirection != Qt::LayoutDirectionAuto)
        return m_layoutDirection;
    // The position is bounded because the text can get shorter under a composition, as by undo().
    // Without a composition the whole text is the first part and the other two are empty.
    const int split = composeMode() ? qMin(m_preeditPosition, length()) : length();
    for (const QStringView part :
         {QStringView(m_text).left(split), QStringView(m_preeditText), QStringView(m_text).mid(split)}) {
        for (const QChar c : part) {
            switch (c.direction()) {
            case QChar::DirL:
                return Qt::LeftToRight;
            case QChar::DirR:
            case QChar::DirAL:
                return Qt::RightToLeft;
            default:
                break;
            }
        }
    }
    return Qt::LeftToRight;
}

bool LineEditControl::runsOneWay() const
{
    const bool rightToLeft = shownDirection() == Qt::RightToLeft;
    // m_directions follows the text alone; the composition is not part of the text and is counted
    // afresh.
    DirectionCount composed;
    composed.reset(m_preeditText);
    return m_directions.runsOneWay(rightToLeft) && composed.runsOneWay(rightToLeft);
}

void LineEditControl::insertText(int position, const QString &text)
{
    m_text.insert(position, text);
    m_directions.add(text);
    emit textReplaced(position, 0, int(text.size()));
}

void LineEditControl::removeText(int position, int count)
{
    // The count must come first, while the characters to be removed are still in m_text.
    m_directions.remove(QStringView(m_text).mid(position, count));
    m_text.remove(position, count);
    emit textReplaced(position, count, 0);
}

bool LineEditControl::composeMode() const
{
    return !m_preeditText.isEmpty();
}

QString LineEditControl::preeditText() const
{
    return m_preeditText;
}

int LineEditControl::preeditPosition() const
{
    return m_preeditPosition;
}

int LineEditControl::preeditCursor() const
{
    return m_preeditCursor;
}

bool LineEditControl::hidesCursor() const
{
    return m_hideCursor;
}

QList<QTextLayout::FormatRange> LineEditControl::preeditFormats() const
{
    return m_preeditFormats;
}

void LineEditControl::setText(const QString &text)
{
    if (composeMode())
        QGuiApplication::inputMethod()->reset();
    internalSetText(text);
}

void LineEditControl::insert(const QString &text)
{
    removeSelectedText();
    internalInsert(text);
    finishChange();
}

void LineEditControl::clear()
{
    // Selecting the whole text lets removeSelectedText record it, so that clearing can be undone.
    // The separation makes what is typed next an undo step of its own.
    m_selectionStart = 0;
    m_selectionEnd = length();
    removeSelectedText();
    separate();
    finishChange(false);
}

void LineEditControl::moveCursor(int position, bool mark)
{
    // Comes before anything else, since a commit can change the text, the cursor and the
    // selection.
    commitPreedit();
    // Moving away ends the stretch of typing: what is typed next is undone on its own.
    if (position != m_cursor)
        separate();
    if (mark) {
        // The anchor is the edge the cursor is not at. With 2 to 5 selected and the cursor at 5,
        // marking to 1 keeps 2 as the anchor and selects 1 to 2.
        int anchor;
        if (m_selectionEnd > m_selectionStart && m_cursor == m_selectionStart)
            anchor = m_selectionEnd;
        else if (m_selectionEnd > m_selectionStart && m_cursor == m_selectionEnd)
            anchor = m_selectionStart;
        else
            anchor = m_cursor;
        m_selectionStart = qMin(anchor, position);
        m_selectionEnd = qMax(anchor, position);
        emit displayChanged();
    } else {
        internalDeselect();
    }
    m_cursor = position;
    if (mark || m_selectionDirty) {
        m_selectionDirty = false;
        emit selectionChanged();
    }
    emitCursorPositionChanged();
}

void LineEditControl::setCursorPosition(int position)
{
    if (position <= length())
        moveCursor(qMax(0, position));
}

void LineEditControl::setSelection(int start, int length)
{
    commitPreedit();
    if (start < 0 || start > this->length())
        return;
    // A negative length selects to the left: start 5 with length -3 selects 2 to 5, cursor at 2.
    // What reaches past the text is cut: in a text of 8, start 6 with length 5 selects 6 to 8.
    if (length > 0) {
        if (start == m_selectionStart && start + length == m_selectionEnd && m_cursor == m_selectionEnd)
            return;
        m_selectionStart = start;
        m_selectionEnd = qMin(start + length, this->length());
        m_cursor = m_selectionEnd;
    } else if (length < 0) {
        if (start == m_selectionEnd && start + length == m_selectionStart && m_cursor == m_selectionStart)
            return;
        m_selectionStart = qMax(start + length, 0);
        m_selectionEnd = start;
        m_cursor = m_selectionStart;
    } else if (m_selectionStart != m_selectionEnd) {
        m_selectionStart = 0;
        m_selectionEnd = 0;
        m_cursor = start;
    } else {
        m_cursor = start;
        emitCursorPositionChanged();
        return;
    }
    emit selectionChanged();
    emitCursorPositionChanged();
}

void LineEditControl::selectAll()
{
    // Zeroing all three makes moveCursor take 0 as the anchor; with a selection left standing it
    // could keep one of its edges.
    m_selectionStart = m_selectionEnd = m_cursor = 0;
    moveCursor(length(), true);
}

void LineEditControl::deselect()
{
    internalDeselect();
    finishChange();
}

void LineEditControl::selectWordAtPos(int position)
{
    // Looking back from one past the position finds a word that starts right at it, not the one
    // before.
    int next = position + 1;
    if (next > length())
        --next;
    const int start = cursorpositions::previousWord(steppedText(), next);
    moveCursor(start, false);
    int end = cursorpositions::nextWord(steppedText(), start);
    // Drops blanks behind the word, but does not run back past the position when that is itself in
    // blanks.
    while (end > position && m_text.at(end - 1).isSpace())
        --end;
    moveCursor(end, true);
}

void LineEditControl::home(bool mark)
{
    moveCursor(0, mark);
}

void LineEditControl::end(bool mark)
{
    moveCursor(length(), mark);
}

void LineEditControl::undo()
{
    internalUndo();
    finishChange();
}

void LineEditControl::redo()
{
    internalRedo();
    finishChange();
}

void LineEditControl::backspace()
{
    keepCursorInText();
    if (hasSelectedText()) {
        removeSelectedText();
    } else if (m_cursor) {
        // internalDelete takes the character at the cursor, so the cursor steps back first. Of a
        // surrogate pair both halves must go: with an emoji at 1 and 2 and the cursor at 3, the
        // half at 2 goes, then the one at 1.
        --m_cursor;
        if (m_cursor > 0 && m_text.at(m_cursor).isLowSurrogate()
            && m_text.at(m_cursor - 1).isHighSurrogate()) {
            internalDelete(true);
            --m_cursor;
        }
        internalDelete(true);
    }
    finishChange();
}

void LineEditControl::del()
{
    if (hasSelectedText()) {
        removeSelectedText();
    } else {
        // A character can take several QChars, two for a surrogate pair. The cursor stays where it
        // is, so each pass deletes at the same place; at the end of the text internalDelete does
        // nothing.
        int count = cursorpositions::nextCharacter(steppedText(), m_cursor) - m_cursor;
        while (count--)
            internalDelete();
    }
    finishChange();
}

void LineEditControl::deleteSelected()
{
    if (!hasSelectedText())
        return;
    removeSelectedText();
    // Without this, text typed next would be undone together with the deletion.
    separate();
    finishChange();
}

void LineEditControl::copy(QClipboard::Mode mode) const
{
    const QString selected = selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected, mode);
}

void LineEditControl::paste(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    // With an empty clipboard the selection is still removed. The separations on both sides keep
    // the pasted text from sharing an undo step with the typing around it.
    if (!clip.isEmpty() || hasSelectedText()) {
        separate();
        insert(clip);
        separate();
    }
}

void LineEditControl::commitPreedit()
{
    if (!composeMode())
        return;
    // The input method can answer with an event that processInputMethodEvent takes in, which ends
    // the composition. If it still stands afterwards, it is dropped without its text being
    // inserted, so that the caller goes on in plain text.
    QGuiApplication::inputMethod()->commit();
    if (!composeMode())
        return;
    cancelComposition();
}

void LineEditControl::cancelComposition()
{
    m_preeditCursor = 0;
    m_preeditText.clear();
    m_preeditPosition = -1;
    m_preeditFormats.clear();
    emit displayChanged();
}

// The text the steps of the cursor are counted in: QLineEdit counts them in
// the text it lays out, with the composition in it.
QString LineEditControl::steppedText() const
{
    if (!composeMode())
        return m_text;
    QString shown = m_text;
    const int at = qMin(m_preeditPosition, length());
    return shown.insert(at, m_preeditText);
}

void LineEditControl::cursorForward(bool mark, int steps)
{
    const QString stepped = steppedText();
    int c = m_cursor;
    for (; steps > 0; --steps)
        c = cursorpositions::nextCharacter(stepped, c);
    for (; steps < 0; ++steps)
        c = cursorpositions::previousCharacter(stepped, c);
    moveCursor(c, mark);
}

void LineEditControl::cursorWordForward(bool mark)
{
    moveCursor(cursorpositions::nextWord(steppedText(), m_cursor), mark);
}

void LineEditControl::cursorWordBackward(bool mark)
{
    moveCursor(cursorpositions::previousWord(steppedText(), m_cursor), mark);
}

void LineEditControl::internalSetText(const QString &text)
{
    internalDeselect();
    const QString oldText = m_text;
    m_text = text;
    m_directions.reset(m_text);
    // The old records hold positions in the old text and would not fit the new one.
    m_history.clear();
    m_cursor = length();
    m_textDirty = oldText != m_text;
    // A text set by the program is no edit of the user's.
    finishChange(false);

    // Assistive tools hear of every text set, the same one too, as from
    // QLineEdit.
    if (oldText.isEmpty()) {
        QAccessibleTextInsertEvent event(m_accessibleObject, 0, text);
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    } else if (text.isEmpty()) {
        QAccessibleTextRemoveEvent event(m_accessibleObject, 0, oldText);
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(m_accessibleObject, 0, oldText, text);
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    }
}

void LineEditControl::addCommand(Kind kind, int position, QChar character, int selectionStart,
                                 int selectionEnd)
{
    // A separator is written only behind a change, so the history neither starts with one nor has
    // two in a row. It keeps cursor and selection because redo puts them back when it steps over
    // it.
    if (m_separator && m_history.hasBefore() && m_history.kindBefore() != Kind::Separator)
        m_history.add({Kind::Separator, m_cursor, QChar(), m_selectionStart, m_selectionEnd});
    m_separator = false;
    m_history.add({kind, position, character, selectionStart, selectionEnd});
}

void LineEditControl::separate()
{
    // Only a flag: adding a record now would drop the runs that can be redone, so a mere cursor
    // move would end redo.
    m_separator = true;
}

void LineEditControl::internalInsert(const QString &text)
{
    if (hasSelectedText())
        addCommand(Kind::SetSelection, m_cursor, QChar(), m_selectionStart, m_selectionEnd);
    QAccessibleTextInsertEvent insertEvent(m_accessibleObject, m_cursor, text);
    QAccessible::updateAccessibility(&insertEvent);
    insertText(m_cursor, text);
    // The positions go up by one, so the records can join into one run, and the cursor ends behind
    // the inserted text.
    for (QChar c : text)
        addCommand(Kind::Insert, m_cursor++, c, -1, -1);
    m_textDirty = true;
}

// Deletes the character at the cursor in both cases; wasBackspace only picks the kind of record,
// by which internalUndo puts the cursor behind a character brought back (Remove) or before it
// (Delete).
void LineEditControl::internalDelete(bool wasBackspace)
{
    if (m_cursor >= length())
        return;
    if (hasSelectedText())
        addCommand(Kind::SetSelection, m_cursor, QChar(), m_selectionStart, m_selectionEnd);
    addCommand(wasBackspace ? Kind::Remove : Kind::Delete, m_cursor, m_text.at(m_cursor), -1, -1);
    QAccessibleTextRemoveEvent event(m_accessibleObject, m_cursor, QString(m_text.at(m_cursor)));
    QAccessible::updateAccessibility(&event);
    removeText(m_cursor, 1);
    m_textDirty = true;
}

void LineEditControl::removeSelectedText()
{
    if (m_selectionStart >= m_selectionEnd || m_selectionEnd > length())
        return;
    separate();
    // The selection is recorded ahead of the characters, so that undo, going backwards, restores
    // the text first and then selects it again.
    addCommand(Kind::SetSelection, m_cursor, QChar(), m_selectionStart, m_selectionEnd);
    if (m_selectionStart <= m_cursor && m_cursor < m_selectionEnd) {
        // The cursor within the selection: the records are split so that
        // undo brings the cursor back where it was.
        for (int i = m_cursor; i >= m_selectionStart; --i)
            addCommand(Kind::DeleteSelection, i, m_text.at(i), -1, 1);
        // These positions count as if the first loop's characters were gone. With "abcdef", 1 to 5
        // selected and the cursor at 2, the first loop records c at 2 and b at 1, leaving "adef";
        // here follow e at 2 and d at 1. Undo inserts "de" at 1, then "bc" at 1, and puts the
        // cursor at 2.
        for (int i = m_selectionEnd - 1; i > m_cursor; --i)
            addCommand(Kind::DeleteSelection, i - m_cursor + m_selectionStart - 1, m_text.at(i), -1, -1);
    } else {
        for (int i = m_selectionEnd - 1; i >= m_selectionStart; --i)
            addCommand(Kind::RemoveSelection, i, m_text.at(i), -1, -1);
    }
    QAccessibleTextRemoveEvent event(m_accessibleObject, m_selectionStart,
                                     m_text.mid(m_selectionStart, m_selectionEnd - m_selectionStart));
    QAccessible::updateAccessibility(&event);
    removeText(m_selectionStart, m_selectionEnd - m_selectionStart);
    // Only what was removed left of the cursor counts: with 2 to 5 removed, a cursor at 7 goes to
    // 4 and one at 3 goes to 2.
    if (m_cursor > m_selectionStart)
        m_cursor -= qMin(m_cursor, m_selectionEnd) - m_selectionStart;
    internalDeselect();
    m_textDirty = true;
}

// A step into a composition at the end of the text, as QLineEdit takes it,
// leaves the cursor past the text once the composition is gone. A character
// typed there comes after blanks, as in QLineEdit; Backspace there would
// read past the text in QLineEdit, and here acts at the text's end.
void LineEditControl::keepCursorInText()
{
    m_cursor = qMin(m_cursor, length());
}

void LineEditControl::internalDeselect()
{
    // Adds to the flag instead of setting it, so that a second call before the signal is sent does
    // not forget the first.
    m_selectionDirty |= m_selectionEnd > m_selectionStart;
    m_selectionStart = m_selectionEnd = 0;
}

// Takes back records run by run, stopping where QLineEdit's undo stops: at
// the start of a change, or between typing and deleting.
void LineEditControl::internalUndo()
{
    if (!isUndoAvailable())
        return;
    internalDeselect();
    while (m_history.hasBefore()) {
        const EditHistory::Run &run = m_history.stepBack();
        const int count = run.count();
        switch (run.kind) {
        case Kind::Insert:
            removeText(run.first, count);
            m_cursor = run.first;
            break;
        case Kind::SetSelection:
            m_selectionStart = run.selectionStart;
            m_selectionEnd = run.selectionEnd;
            m_cursor = run.first;
            break;
        case Kind::Remove:
        case Kind::RemoveSelection: {
            // Backspaced characters were recorded from right to left. Two Backspaces at the end of
            // "abcd" make a run from 3 with "dc" whose last position is 2; reversed, "cd" goes in
            // at 2 and the cursor to 4.
            QString restored = run.characters;
            std::reverse(restored.begin(), restored.end());
            insertText(run.last(), restored);
            m_cursor = run.first + 1;
            break;
        }
        case Kind::DeleteSelection: {
            QString restored = run.characters;
            std::reverse(restored.begin(), restored.end());
            insertText(run.last(), restored);
            m_cursor = run.first;
            break;
        }
        case Kind::Delete:
            // Delete took these one after the other at the same place, so they are already in
            // reading order.
            insertText(run.first, run.characters);
            m_cursor = run.first;
            break;
        case Kind::Separator:
            // Skips the test below: a separator alone takes nothing back, so undo must go on to
            // the change before it.
            continue;
        }
        if (m_history.hasBefore()) {
            // Depends on the order of Kind: from RemoveSelection on, the kinds belong to a removed
            // selection. Typing x over a selection leaves SetSelection, RemoveSelection and
            // Insert; no stop falls between them, so one undo removes the x, brings the text back
            // and selects it. Typing and then Backspace are undone apart, since both kinds come
            // before RemoveSelection.
            const Kind next = m_history.kindBefore();
            if (next != run.kind && next < Kind::RemoveSelection
                && (run.kind < Kind::RemoveSelection || next == Kind::Separator))
                break;
        }
    }
    m_textDirty = true;
    emitCursorPositionChanged();
}

void LineEditControl::internalRedo()
{
    if (!isRedoAvailable())
        return;
    internalDeselect();
    while (m_history.hasAfter()) {
        const EditHistory::Run &run = m_history.stepForward();
        const int count = run.count();
        switch (run.kind) {
        case Kind::Insert:
            insertText(run.first, run.characters);
            m_cursor = run.first + count;
            break;
        case Kind::SetSelection:
        case Kind::Separator:
            m_selectionStart = run.selectionStart;
            m_selectionEnd = run.selectionEnd;
            m_cursor = run.first;
            break;
        case Kind::Remove:
        case Kind::Delete:
        case Kind::RemoveSelection:
        case Kind::DeleteSelection:
            // A Backspace run goes down, so its left end is last(): from 3 with two characters it
            // removes 2 and 3 and leaves the cursor at 2. For Delete, first and last are the same.
            removeText(qMin(run.first, run.last()), count);
            m_selectionStart = run.selectionStart;
            m_selectionEnd = run.selectionEnd;
            m_cursor = run.last();
            break;
        }
        if (m_history.hasAfter()) {
            // Unlike undo, redo passes over the separator behind a change and stops after it. When
            // "ab" and, elsewhere, "c" were typed and undone, the first redo brings back "ab" and
            // steps over the separator, the second brings back "c". The records of a replaced
            // selection run on without a stop into the text that replaced it.
            const Kind next = m_history.kindAfter();
            if (next != run.kind && run.kind < Kind::RemoveSelection && next != Kind::Separator
                && (next < Kind::RemoveSelection || run.kind == Kind::Separator))
                break;
        }
    }
    m_textDirty = true;
    emitCursorPositionChanged();
}

void LineEditControl::finishChange(bool edited)
{
    // Each flag is cleared before its signals go out, so that a handler that edits the text again
    // does not make this call repeat them.
    if (m_textDirty) {
        m_textDirty = false;
        emit displayChanged();
        // Held here so that textEdited and textChanged carry the same text even if a handler of
        // the first changes it.
        const QString actualText = text();
        if (edited)
            emit textEdited(actualText);
        emit textChanged(actualText);
    }
    if (m_selectionDirty) {
        m_selectionDirty = false;
        emit selectionChanged();
    }
    // A change can leave the cursor where it was, as Delete does; emitCursorPositionChanged then
    // stays silent, and this signal goes out in its place.
    if (m_cursor == m_lastCursorPosition)
        emit updateMicroFocus();
    emitCursorPositionChanged();
}

void LineEditControl::emitCursorPositionChanged()
{
    if (m_cursor == m_lastCursorPosition)
        return;
    const int oldPosition = m_lastCursorPosition;
    // Stored before the signal, so that a handler that moves the cursor again reports from the
    // right place.
    m_lastCursorPosition = m_cursor;
    emit cursorPositionChanged(oldPosition, m_cursor);
    // With a selection the selection's event tells the cursor.
    if (!hasSelectedText()) {
        QAccessibleTextCursorEvent event(m_accessibleObject, m_cursor);
        QAccessible::updateAccessibility(&event);
    }
}

bool LineEditControl::isAcceptableInput(const QKeyEvent *event) const
{
    const QString typed = event->text();
    if (typed.isEmpty())
        return false;
    const QChar c = typed.at(0);
    // Stands before the test of the modifiers, so joiners and direction marks are accepted even
    // when typed with Ctrl+Shift.
    if (c.category() == QChar::Other_Format)
        return true;
    // Ctrl and Ctrl+Shift type nothing; AltGr (Alt+Ctrl) does.
    if (event->modifiers() == Qt::ControlModifier
        || event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    // Characters beyond 16 bits, such as emoji, start with a surrogate, which isPrint() refuses;
    // they count by the whole pair.
    return c.isHighSurrogate() && typed.size() > 1 && typed.at(1).isLowSurrogate();
}

// Accepting the event makes Qt deliver the key to the edit as a key press instead of triggering a
// shortcut bound to it. Editing keys and plain character keys are claimed; others, such as Ctrl+S,
// stay available as shortcuts.
void LineEditControl::processShortcutOverrideEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy || event == QKeySequence::MoveToNextWord
        || event == QKeySequence::MoveToPreviousWord || event == QKeySequence::MoveToStartOfLine
        || event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToStartOfDocument
        || event == QKeySequence::MoveToEndOfDocument || event == QKeySequence::SelectNextWord
        || event == QKeySequence::SelectPreviousWord || event == QKeySequence::SelectStartOfLine
        || event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectStartOfBlock
        || event == QKeySequence::SelectEndOfBlock || event == QKeySequence::SelectStartOfDocument
        || event == QKeySequence::SelectAll || event == QKeySequence::SelectEndOfDocument
        || event == QKeySequence::Paste || event == QKeySequence::Cut || event == QKeySequence::Redo
        || event == QKeySequence::Undo || event == QKeySequence::DeleteCompleteLine) {
        event->accept();
    } else if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier
               || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() < Qt::Key_Escape) {
            event->accept();
        } else {
            switch (event->key()) {
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
                event->accept();
                break;
            default:
                break;
            }
        }
    }
}

void LineEditControl::processKeyEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        // The commit comes first so that editingFinished can find the composed text in place. The
        // event is ignored so that the parent gets it too, for a dialog's default button, say.
        QGuiApplication::inputMethod()->commit();
        QGuiApplication::inputMethod()->hide();
        emit editingFinished();
        event->ignore();
        return;
    }

    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    bool unknown = false;
    if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Paste) {
        // Only X11's keys paste with Ctrl+Shift+Insert, and from the selection.
        const bool fromSelection
            = event->modifiers() == (Qt::CTRL | Qt::SHIFT) && event->key() == Qt::Key_Insert;
        paste(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event == QKeySequence::Cut) {
        if (hasSelectedText()) {
            copy();
            del();
        }
    } else if (event == QKeySequence::DeleteEndOfLine) {
        // setSelection cuts a length that reaches past the end: with the cursor at 5 of 8, this
        // selects 5 to 8. At the end nothing gets selected, and nothing is copied or deleted.
        setSelection(m_cursor, length());
        copy();
        del();
    } else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock) {
        home(false);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
        end(false);
    } else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock) {
        home(true);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
        end(true);
    } else if (event == QKeySequence::MoveToNextChar) {
        // This is the Right key, which leads back in right-to-left text, hence the sign of the
        // step. Without Windows' keys, a selection is only dropped and the cursor put at its end.
        if (hasSelectedText() && !m_windowsKeys)
            moveCursor(selectionEnd(), false);
        else
            cursorForward(false, leftToRight ? 1 : -1);
    } else if (event == QKeySequence::SelectNextChar) {
        cursorForward(true, leftToRight ? 1 : -1);
    } else if (event == QKeySequence::MoveToPreviousChar) {
        if (hasSelectedText() && !m_windowsKeys)
            moveCursor(selectionStart(), false);
        else
            cursorForward(false, leftToRight ? -1 : 1);
    } else if (event == QKeySequence::SelectPreviousChar) {
        cursorForward(true, leftToRight ? -1 : 1);
    } else if (event == QKeySequence::MoveToNextWord) {
        leftToRight ? cursorWordForward(false) : cursorWordBackward(false);
    } else if (event == QKeySequence::MoveToPreviousWord) {
        leftToRight ? cursorWordBackward(false) : cursorWordForward(false);
    } else if (event == QKeySequence::SelectNextWord) {
        leftToRight ? cursorWordForward(true) : cursorWordBackward(true);
    } else if (event == QKeySequence::SelectPreviousWord) {
        leftToRight ? cursorWordBackward(true) : cursorWordForward(true);
    } else if (event == QKeySequence::Delete) {
        del();
    } else if (event == QKeySequence::DeleteEndOfWord) {
        cursorWordForward(true);
        del();
    } else if (event == QKeySequence::DeleteStartOfWord) {
        cursorWordBackward(true);
        // At the start of the text nothing gets selected, and del() would then take the character
        // after the cursor.
        if (hasSelectedText())
            del();
    } else if (event == QKeySequence::DeleteCompleteLine) {
        setSelection(0, length());
        copy();
        del();
    } else if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+Up and Ctrl+Down ask QLineEdit's completer, which this edit
        // does not have: taken, and nothing done.
        if (event->key() == Qt::Key_Backspace) {
            cursorWordBackward(true);
            del();
        } else if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
            unknown = true;
        }
    } else if (event->key() == Qt::Key_Backspace) {
        backspace();
    } else {
        unknown = true;
    }

    // Overrides what the chain above decided, so a direction key is neither typed nor passed on to
    // the parent.
    if (event->key() == Qt::Key_Direction_L || event->key() == Qt::Key_Direction_R) {
        m_layoutDirection = event->key() == Qt::Key_Direction_L ? Qt::LeftToRight : Qt::RightToLeft;
        emit displayChanged();
        unknown = false;
    }

    if (unknown && isAcceptableInput(event)) {
        insert(event->text());
        event->accept();
        return;
    }
    if (unknown) {
        event->ignore();
        return;
    }
    // Where the platform has a selection clipboard, as X11 has, what a key has just selected goes
    // there; copy() leaves it alone if nothing is selected.
    if (QGuiApplication::clipboard()->supportsSelection())
        copy(QClipboard::Selection);
    event->accept();
}

// Works in a fixed order: the selection and the replaced text go, the committed text comes in, the
// attributes set the selection, and then the new composition is stored at the cursor. The dirty
// marks become signals only after that, when text, cursor and composition fit together.
void LineEditControl::processInputMethodEvent(QInputMethodEvent *event)
{
    // An event that only moves the cursor within the composition is no input: the selected text
    // stays and finishChange is not called.
    const bool isGettingInput = !event->commitString().isEmpty() || event->preeditString() != m_preeditText
                                || event->replacementLength() > 0;
    bool cursorPositionChanged = false;
    bool selectionChange = false;

    if (isGettingInput)
        removeSelectedText();

    // Used only when nothing is committed, to keep the cursor's place among the remaining
    // characters. With the cursor at 6, replacement start -3 and length 2, characters 3 and 4 go
    // and c is 6 - 2 = 4, so the character that was at 5 stays before the cursor.
    int c = m_cursor;
    if (event->replacementStart() <= 0)
        c += event->commitString().size() - qMin(-event->replacementStart(), event->replacementLength());

    m_cursor += event->replacementStart();
    if (m_cursor < 0)
        m_cursor = 0;

    if (event->replacementLength()) {
        // Going by way of the selection records the replaced text for undo.
        m_selectionStart = m_cursor;
        m_selectionEnd = m_selectionStart + event->replacementLength();
        removeSelectedText();
    }
    if (!event->commitString().isEmpty()) {
        internalInsert(event->commitString());
        cursorPositionChanged = true;
    } else {
        m_cursor = qBound(0, c, length());
    }

    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type != QInputMethodEvent::Selection)
            continue;
        // These positions count in the whole text. A negative length puts the cursor at the left
        // edge: start 5 and length -3 give cursor 2 and, after the swap, 2 to 5 selected.
        m_cursor = qBound(0, a.start + a.length, length());
        if (a.length) {
            m_selectionStart = qMax(0, qMin(a.start, length()));
            m_selectionEnd = m_cursor;
            if (m_selectionEnd < m_selectionStart)
                std::swap(m_selectionStart, m_selectionEnd);
            selectionChange = true;
        } else {
            if (m_selectionStart != m_selectionEnd)
                selectionChange = true;
            m_selectionStart = m_selectionEnd = 0;
        }
        cursorPositionChanged = true;
    }

    m_preeditText = event->preeditString();
    m_preeditPosition = m_preeditText.isEmpty() ? -1 : m_cursor;
    const int oldPreeditCursor = m_preeditCursor;
    // The end of the composition, unless a Cursor attribute says otherwise; one of length 0 asks
    // for a hidden cursor.
    m_preeditCursor = int(event->preeditString().size());
    m_hideCursor = false;
    m_preeditFormats.clear();
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = a.start;
            m_hideCursor = !a.length;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            // A format counts from the start of the composition; adding the cursor gives its place
            // in the shown text, so start 1 with the cursor at 4 becomes 5.
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid())
                m_preeditFormats.append({a.start + m_cursor, a.length, format});
        }
    }
    emit displayChanged();
    // If only the composition's own cursor moved, no cursor signal is due, and updateMicroFocus
    // stands in for it.
    if (cursorPositionChanged)
        emitCursorPositionChanged();
    else if (m_preeditCursor != oldPreeditCursor)
        emit updateMicroFocus();

    if (isGettingInput)
        finishChange();

    // Selection attributes set the bounds without marking them dirty, so finishChange would not
    // report them.
    if (selectionChange)
        emit selectionChanged();
}

} // namespace toolkit
