/*
 * Turns one match table into text lines by setting each cell's value between its markup strings;
 * the output forms a whole table when headerLines comes first, then rowLines for each match, then
 * closingLine, and the calls share no changing state.
 */
#include "tableformat.h"

#include "replaceall.h"

namespace report {

QStringList TableFormat::headerLines(const QString &liga, const QString &clan1, const QString &clan2) const
{
    QStringList lines = {tableOpening};
    for (const Cell &cell : headerCells) {
        QString text;
        if (cell.text == CellText::Liga)
            text = liga;
        else if (cell.text == CellText::Clan1)
            text = clan1;
        else if (cell.text == CellText::Clan2)
            text = clan2;
        lines << cell.opening + text + cell.closing;
    }
    // Appended to the last line instead of adding one; with no header cells it lands on
    // tableOpening.
    lines.last() += headerRowClosing;
    return lines;
}

QStringList TableFormat::rowLines(const MatchRow &row) const
{
    QStringList lines = {rowOpening};
    for (const Cell &cell : rowCells) {
        QString text;
        switch (cell.text) {
        case CellText::Kind:
            text = row.is2on2 ? QStringLiteral("2on2") : QStringLiteral("1on1");
            break;
        case CellText::Players1:
            // With CR LF as the break, "a,b" becomes "a", CR LF, "b", so one list entry can span
            // several lines.
            text = ReplaceAll(row.players1, QStringLiteral(","), playersLineBreak);
            break;
        case CellText::Players2:
            text = ReplaceAll(row.players2, QStringLiteral(","), playersLineBreak);
            break;
        case CellText::Scores:
            text = row.scores;
            break;
        case CellText::Maps:
            text = row.maps;
            break;
        // Fixed cells and header-only kinds keep an empty text, leaving just their markup.
        default:
            break;
        }
        lines << cell.opening + text + cell.closing;
    }
    lines << rowClosing;
    return lines;
}

QString TableFormat::closingLine() const
{
    return tableClosing;
}

} // namespace report
