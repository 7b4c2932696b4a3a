#ifndef TABLEFORMAT_H
#define TABLEFORMAT_H

#include "matchrow.h"

#include <QStringList>

namespace report {

// One way of writing the war table as lines of text: the lines that open it
// and hold the header row, the lines of one match row, and the line that
// closes it. The table code and the preview are the two formats.
struct TableFormat
{
    QStringList (*headerLines)(const QString &liga, const QString &clan1, const QString &clan2);
    QStringList (*rowLines)(const MatchRow &row);
    QString (*closingLine)();
};

} // namespace report

#endif // TABLEFORMAT_H
