/*
 * Keeps undo records as runs in a deque with one index through it: runs before the index can be
 * undone, runs from it on redone. Adding a record first cuts off the redoable runs, then extends
 * the last run or appends a new one, and may trim the oldest. Stepping moves only the index and
 * hands out the stored run. The tally of held characters must follow each change to the runs, for
 * trimming relies on it.
 */
#include "edithistory.h"

namespace toolkit {

int EditHistory::Run::count() const
{
    return kind == Kind::Separator || kind == Kind::SetSelection ? 1 : int(characters.size());
}

int EditHistory::Run::last() const
{
    return first + stepOf(kind) * (count() - 1);
}

int EditHistory::stepOf(Kind kind)
{
    switch (kind) {
    case Kind::Insert:
        return 1;
    case Kind::Remove:
    case Kind::RemoveSelection:
    case Kind::DeleteSelection:
        return -1;
    case Kind::Delete:
    case Kind::Separator:
    case Kind::SetSelection:
        break;
    }
    return 0;
}

void EditHistory::add(const Record &record)
{
    while (m_runs.size() > m_done) {
        m_held -= m_runs.back().characters.size();
        m_runs.pop_back();
    }
    const bool joinable = record.kind != Kind::Separator && record.kind != Kind::SetSelection;
    if (joinable && !m_runs.empty()) {
        Run &last = m_runs.back();
        // Only a record at the next position joins, so a run's positions follow from its first. An
        // Insert run from 3 with two characters ends at 4 and takes a record at 5; a Remove run
        // from 5 ends at 4 and takes 3.
        if (last.kind == record.kind && last.selectionStart == record.selectionStart
            && last.selectionEnd == record.selectionEnd
            && record.position == last.last() + stepOf(record.kind)) {
            last.characters += record.character;
            ++m_held;
            letGoOfOldest();
            return;
        }
    }
    Run run{record.kind, record.position, joinable ? QString(record.character) : QString(),
            record.selectionStart, record.selectionEnd};
    m_held += run.characters.size();
    m_runs.push_back(std::move(run));
    m_done = m_runs.size();
    letGoOfOldest();
}

// Lets go of whole changes from the oldest on, up to the separator before
// the latest change, while the history holds more than it keeps.
void EditHistory::letGoOfOldest()
{
    if (m_held <= keptCharacters)
        return;
    // Ends one past the newest separator: the runs behind it are the latest change and stay; 0
    // means there is no older one.
    std::size_t latestSeparator = m_runs.size();
    while (latestSeparator > 0 && m_runs[latestSeparator - 1].kind != Kind::Separator)
        --latestSeparator;
    if (latestSeparator == 0)
        return;
    std::size_t dropped = 0;
    while (dropped < latestSeparator && m_held > keptCharacters) {
        m_held -= m_runs.front().characters.size();
        m_runs.pop_front();
        ++dropped;
    }
    // The history must not start with the separator: QLineEdit never has
    // one before the first change.
    if (!m_runs.empty() && m_runs.front().kind == Kind::Separator && dropped < latestSeparator) {
        m_runs.pop_front();
        ++dropped;
    }
    m_done -= dropped;
}

void EditHistory::clear()
{
    m_runs.clear();
    m_done = 0;
    m_held = 0;
}

bool EditHistory::hasBefore() const
{
    return m_done > 0;
}

bool EditHistory::hasAfter() const
{
    return m_done < m_runs.size();
}

EditHistory::Kind EditHistory::kindBefore() const
{
    // Needs hasBefore(): at position 0 the index would wrap around.
    return m_runs[m_done - 1].kind;
}

EditHistory::Kind EditHistory::kindAfter() const
{
    return m_runs[m_done].kind;
}

const EditHistory::Run &EditHistory::stepBack()
{
    return m_runs[--m_done];
}

const EditHistory::Run &EditHistory::stepForward()
{
    return m_runs[m_done++];
}

} // namespace toolkit
