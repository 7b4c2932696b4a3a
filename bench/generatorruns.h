#ifndef GENERATORRUNS_H
#define GENERATORRUNS_H

#include <QtGlobal>

// Single presses of the two generator buttons of the main window, timed for
// kelmbench::repeat. Each returns -1 if the press did not do its job.
namespace kelmbench {

enum class TableCodeMoment { Shown, Closed };

// Presses "Tabellencode generieren"; the code window is closed as soon as it
// shows. The nanoseconds until the code window shows the table code, or until
// it is closed again; the text area must then hold expectedLines lines.
qint64 pressTableCode(TableCodeMoment until, int expectedLines);

// Presses "Vorschau generieren"; the nanoseconds until the browser view has
// loaded the page.
qint64 pressPreview();

} // namespace kelmbench

#endif // GENERATORRUNS_H
