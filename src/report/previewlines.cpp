/*
 * Holds the HTML table as plain data, which the methods of TableFormat turn into lines. The shared
 * cell endings are defined first because objects in one source file are initialised in order of
 * definition, and previewFormat copies them.
 */
#include "previewlines.h"

namespace report {

namespace {

const QString headerCellEnd = QStringLiteral("</b></td>");
const QString cellEnd = QStringLiteral("</td>");

} // namespace

// The values are matched to the fields of TableFormat by position. The widths stand in the header
// cells alone and add up to 100%. The empty last cell of a row sits under "Details", so both kinds
// of row have six cells.
const TableFormat previewFormat = {
    QStringLiteral("<table width=\"100%\" cellpadding=\"3\"><tr>"),
    {
        {QStringLiteral("<td align=\"center\" width=\"10%\"><b>"), CellText::Liga, headerCellEnd},
        {QStringLiteral("<td align=\"center\" width=\"25%\"><b>"), CellText::Clan1, headerCellEnd},
        {QStringLiteral("<td align=\"center\" width=\"5%\"><b>vs"), CellText::Fixed, headerCellEnd},
        {QStringLiteral("<td align=\"center\" width=\"25%\"><b>"), CellText::Clan2, headerCellEnd},
        {QStringLiteral("<td align=\"center\" width=\"20%\"><b>Maps"), CellText::Fixed, headerCellEnd},
        {QStringLiteral("<td align=\"center\" width=\"15%\"><b>Details"), CellText::Fixed, headerCellEnd},
    },
    QStringLiteral("</tr>"),
    QStringLiteral("<tr>"),
    {
        {QStringLiteral("<td align=\"center\">"), CellText::Kind, cellEnd},
        {QStringLiteral("<td align=\"right\">"), CellText::Players1, cellEnd},
        {QStringLiteral("<td align=\"center\">"), CellText::Scores, cellEnd},
        {QStringLiteral("<td align=\"left\">"), CellText::Players2, cellEnd},
        {QStringLiteral("<td align=\"center\">"), CellText::Maps, cellEnd},
        {QStringLiteral("<td>"), CellText::Fixed, cellEnd},
    },
    QStringLiteral("</tr>"),
    QStringLiteral("</table>"),
    QStringLiteral("<br>"),
};

} // namespace report
