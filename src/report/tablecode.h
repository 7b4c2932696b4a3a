#ifndef TABLECODE_H
#define TABLECODE_H

#include "report/matchrow.h"

#include <QStringList>

// The lines of the forum table code. Each function returns the lines in the
// order they are appended to the code window; a players cell is one line that
// holds a CR LF pair for every comma of the players text.
namespace report::tablecode {

QStringList headerLines(const QString &liga, const QString &clan1, const QString &clan2);
QStringList rowLines(const MatchRow &row);
QString closingLine();

} // namespace report::tablecode

#endif // TABLECODE_H
