#ifndef KELM_WIDGETS_EDITHISTORY_H
#define KELM_WIDGETS_EDITHISTORY_H

#include <QString>

#include <deque>

namespace toolkit {

// One change of a single-line edit's text: the characters removed at a
// position and those put in their place, with the cursor and the selection's
// anchor before and after it (the anchor equals the cursor when nothing is
// selected).
struct TextChange
{
    // What a user did, so that a run of typing, of Backspace or of Delete
    // can be undone at once, as QLineEdit does.
    enum class Kind { Typing, Backspace, Delete, Other };

    int at = 0;
    QString removed;
    QString inserted;
    int cursorBefore = 0;
    int anchorBefore = 0;
    int cursorAfter = 0;
    int anchorAfter = 0;
    Kind kind = Kind::Other;
};

// The undo and redo history of an edit. QLineEdit keeps one record of a
// few bytes for every character ever inserted or removed, and never lets
// go of any: each Ctrl+A, Ctrl+V of 100 KB held another 3 MB for good. This
// history keeps whole changes and lets go of the oldest once those it holds
// exceed keptCharacters; the latest change is always kept, however large,
// so the last edit can always be undone.
class EditHistory
{
public:
    static constexpr qsizetype keptCharacters = 2 * 1024 * 1024;

    // Records a change just made, after those undone are dropped. A change
    // joins the one before when both are of one run of typing, Backspace
    // or Delete and joinable is true.
    void record(TextChange change, bool joinable);
    void clear();

    bool canUndo() const;
    bool canRedo() const;
    // The change to take back or to make again; the history then stands
    // before or after it.
    const TextChange &undo();
    const TextChange &redo();

    // The characters the recorded changes hold, removed and inserted.
    qsizetype heldCharacters() const;

private:
    static bool joins(TextChange &last, const TextChange &change);
    static qsizetype size(const TextChange &change);

    std::deque<TextChange> m_changes;
    std::size_t m_done = 0;
    qsizetype m_held = 0;
};

} // namespace toolkit

#endif // KELM_WIDGETS_EDITHISTORY_H
