/*
 * Keeps changes in one deque that m_done divides: those before it can be undone, those from it on
 * redone. Undoing and redoing only move m_done, while record cuts off the redoable tail before it
 * joins or appends. Callers ask canUndo or canRedo first, as undo and redo check nothing.
 */
#include "edithistory.h"

namespace toolkit {

void EditHistory::record(TextChange change, bool joinable)
{
    while (m_changes.size() > m_done) {
        m_held -= size(m_changes.back());
        m_changes.pop_back();
    }
    if (joinable && !m_changes.empty()) {
        TextChange &last = m_changes.back();
        // Taken before joins, which alters the last change in place.
        const qsizetype before = size(last);
        if (joins(last, change)) {
            m_held += size(last) - before;
            return;
        }
    }
    m_held += size(change);
    m_changes.push_back(std::move(change));
    m_done = m_changes.size();
    while (m_held > keptCharacters && m_changes.size() > 1) {
        m_held -= size(m_changes.front());
        m_changes.pop_front();
        // The front change was a done one, so m_done moves down with the deque and still equals
        // its size.
        --m_done;
    }
}

void EditHistory::clear()
{
    m_changes.clear();
    m_done = 0;
    m_held = 0;
}

bool EditHistory::canUndo() const
{
    return m_done > 0;
}

bool EditHistory::canRedo() const
{
    return m_done < m_changes.size();
}

const TextChange &EditHistory::undo()
{
    return m_changes[--m_done];
}

const TextChange &EditHistory::redo()
{
    return m_changes[m_done++];
}

qsizetype EditHistory::heldCharacters() const
{
    return m_held;
}

// Typing goes on where the last typed character went in; Backspace removes
// the character before the last one removed, Delete the one after it.
bool EditHistory::joins(TextChange &last, const TextChange &change)
{
    if (change.kind != last.kind)
        return false;
    switch (change.kind) {
    case TextChange::Kind::Typing:
        // After "ab" typed at 4, only typing at 6 goes on with the run.
        if (!change.removed.isEmpty() || change.at != last.at + last.inserted.size())
            return false;
        last.inserted += change.inserted;
        break;
    case TextChange::Kind::Backspace:
        // After "d" was removed at 3, removing "c" at 2 fits, since 2 + 1 = 3; the joined change
        // removes "cd" at 2.
        if (!change.inserted.isEmpty() || !last.inserted.isEmpty()
            || change.at + change.removed.size() != last.at)
            return false;
        last.at = change.at;
        last.removed.prepend(change.removed);
        break;
    case TextChange::Kind::Delete:
        if (!change.inserted.isEmpty() || !last.inserted.isEmpty() || change.at != last.at)
            return false;
        last.removed += change.removed;
        break;
    case TextChange::Kind::Other:
        return false;
    }
    // The cursor and anchor from before stay those of the run's first change, so undoing returns
    // to where it began.
    last.cursorAfter = change.cursorAfter;
    last.anchorAfter = change.anchorAfter;
    return true;
}

qsizetype EditHistory::size(const TextChange &change)
{
    return change.removed.size() + change.inserted.size();
}

} // namespace toolkit
