#ifndef FULLWAR_H
#define FULLWAR_H

#include "forms.h"
#include "matchrow.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// The main window with a war entered, and single presses of its two generator
// buttons timed for kelmbench::repeat; a press returns -1 if it did not do its
// job.
namespace kelmbench {

// What a benchmark enters: the header and the data of each match.
struct War
{
    QString liga;
    QString clan1;
    QString clan2;
    int matches = 99;
    std::function<report::MatchRow(int match)> row;
};

// The two windows, the main window shown as at start, with the war entered
// through the editors: each editor stores its text in the selected match's
// slot, as when a user types. One for each case.
class WarOnScreen
{
public:
    explicit WarOnScreen(const War &war);

private:
    kelmtest::Forms m_forms;
};

// A full war has the most matches the count allows; its generator presses
// are timed over this many runs each.
constexpr int fullWarMatches = 99;
constexpr int tableCodeRuns = 50;
constexpr int previewRuns = 30;

// The lines of the table code of a war whose players texts each join two
// players: 7 lines per match, 6 header lines, the closing line, and one more
// line for the comma of each players text.
constexpr int tableCodeLineCount(int matches)
{
    return 7 * matches + 7 + 2 * matches;
}

enum class TableCodeMoment { Shown, Closed };

// Presses "Tabellencode generieren"; the code window is closed as soon as it
// shows. The nanoseconds until the code window shows the table code, or until
// it is closed again; the text area must then hold expectedLines line ends.
qint64 pressTableCode(TableCodeMoment until, int expectedLines);

// Presses "Vorschau generieren"; the nanoseconds until the browser view has
// loaded the page.
qint64 pressPreview();

// The presses below run in turns with their floors and print both, with the
// ratio; false if either failed.

// "Tabellencode generieren" until the code window shows the table code,
// against a bare text view given the same text.
bool printTableCodeAgainstFloor(const char *what, int expectedLines);

// "Vorschau generieren" until the browser view has loaded the page, against a
// bare web view given the same bytes.
bool printPreviewLoadedAgainstFloor(const char *what, int runs);

// "Vorschau generieren" until the table is on the screen, against a bare web
// view given the same bytes, measured the same way. The presses alternate
// between two leagues, told apart by their first letter, so that every press
// changes what the view shows.
bool printPreviewOnScreenAgainstFloor(const char *what, int runs);

} // namespace kelmbench

#endif // FULLWAR_H
