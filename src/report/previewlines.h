#ifndef PREVIEWLINES_H
#define PREVIEWLINES_H

#include "report/matchrow.h"

#include <QStringList>

// The lines of the HTML preview table, in the order they are written to the
// preview file; a comma between two players becomes "<br>".
namespace report::preview {

QStringList headerLines(const QString &liga, const QString &clan1, const QString &clan2);
QStringList rowLines(const MatchRow &row);
QString closingLine();

} // namespace report::preview

#endif // PREVIEWLINES_H
