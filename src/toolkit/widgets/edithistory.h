#ifndef KELM_WIDGETS_EDITHISTORY_H
#define KELM_WIDGETS_EDITHISTORY_H

#include <QString>

#include <deque>

namespace toolkit {

// What a single-line edit's undo and redo step through: the records
// QLineEdit keeps, one for each character inserted or removed, one for a
// selection a change replaced and a separator between changes, so that
// undo and redo take back and make again exactly what QLineEdit's would.
// QLineEdit holds a record of a dozen bytes for every character and never
// lets go of any: each Ctrl+A, Ctrl+V of 100 KB held another 3 MB for good.
// This history keeps the records of one kind at consecutive positions as
// one run with their characters as text, so it holds about two bytes a
// character, and lets go of the oldest changes once those it holds exceed
// keptCharacters; the latest change is always kept, however large.
class EditHistory
{
public:
    static constexpr qsizetype keptCharacters = 2 * 1024 * 1024;

    enum class Kind { Separator, Insert, Remove, Delete, RemoveSelection, DeleteSelection, SetSelection };

    // One record: a character inserted or removed at a position, or the
    // cursor and selection a separator or a replaced selection stood at.
    struct Record
    {
        Kind kind;
        int position;
        QChar character;
        int selectionStart;
        int selectionEnd;
    };

    // A run of records of one kind, each at the position its kind moves on
    // to from the one before (an insertion one further right, a Backspace
    // one further left, a Delete at the same place).
    struct Run
    {
        Kind kind;
        int first;
        QString characters;
        int selectionStart;
        int selectionEnd;

        int count() const;
        // The position of the last record of the run.
        int last() const;
    };

    // Drops what has been undone and adds the record, joining it to the
    // last run where it continues it.
    void add(const Record &record);
    void clear();

    // Whether records stand before the undo position (there is something to
    // undo) or after it (something to redo), and the kind of the nearest.
    bool hasBefore() const;
    bool hasAfter() const;
    Kind kindBefore() const;
    Kind kindAfter() const;

    // Moves the undo position over one run and returns it.
    const Run &stepBack();
    const Run &stepForward();

private:
    static int stepOf(Kind kind);
    void letGoOfOldest();

    std::deque<Run> m_runs;
    std::size_t m_done = 0;
    qsizetype m_held = 0;
};

} // namespace toolkit

#endif // KELM_WIDGETS_EDITHISTORY_H
