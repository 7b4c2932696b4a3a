#ifndef KELM_REPORT_TABLEFORMAT_H
#define KELM_REPORT_TABLEFORMAT_H

#include "matchrow.h"

#include <QList>
#include <QStringList>

namespace report {

// What stands in a cell between its opening and its closing markup. A fixed
// cell's text is part of its opening.
enum class CellText { Fixed, Liga, Clan1, Clan2, Kind, Players1, Players2, Scores, Maps };

// One cell of the table, written as one line: opening markup, text, closing
// markup, with nothing between them.
struct Cell
{
    QString opening;
    CellText text;
    QString closing;
};

// One way of writing the war table as lines of text. The first line opens the
// table and its header row; each header cell is a line, and the last of them
// also closes the header row. Each match row is its opening line, a line for
// each cell and its closing line; the closing line of the table ends it. The
// table code and the preview are the two formats.
struct TableFormat
{
    QString tableOpening;
    QList<Cell> headerCells;
    QString headerRowClosing;
    QString rowOpening;
    QList<Cell> rowCells;
    QString rowClosing;
    QString tableClosing;
    // What every comma in a players text becomes, so that the players of one
    // side stand one below the other.
    QString playersLineBreak;

    QStringList headerLines(const QString &liga, const QString &clan1, const QString &clan2) const;
    QStringList rowLines(const MatchRow &row) const;
    QString closingLine() const;
};

} // namespace report

#endif // KELM_REPORT_TABLEFORMAT_H
