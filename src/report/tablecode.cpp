/*
 * Describes the bracket-markup table purely as constant data. Each cell entry joins opening
 * markup, the value to show and closing markup; CellText::Fixed cells carry their words, "vs" and
 * "Maps", in the opening itself. TForm1::appendTable takes the header lines, one row per match and
 * the closing line from it for Form2's Memo1. Row cells follow the header's column order, so
 * scores fall beneath "vs".
 */
#include "tablecode.h"

namespace report {

namespace {

// Header cells are bold and close their tags in the reverse order of opening.
const QString headerCellEnd = QStringLiteral("[/Verdana][/c][/f2][/b][/td]");
// The kind and players cells close "[/f2]" first.
const QString playersCellEnd = QStringLiteral("[/f2][/Verdana][/c][/td]");
// Scores and maps cells undo "[f2][c][Verdana]" innermost first, without "[/b]" because rows open
// no "[b]". These endings must stay defined above tableCodeFormat, whose initializer reads them.
const QString plainCellEnd = QStringLiteral("[/Verdana][/c][/f2][/td]");

} // namespace

// clang-format off
const TableFormat tableCodeFormat = {
    QStringLiteral("[table=#000000,100%,0,center][tr]"),
    {
        {QStringLiteral("[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]"), CellText::Liga, headerCellEnd},
        {QStringLiteral("[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]"), CellText::Clan1, headerCellEnd},
        {QStringLiteral("[td=#505050,5%,center][b][f2][c=#C0C0C0][Verdana]vs"), CellText::Fixed, headerCellEnd},
        {QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]"), CellText::Clan2, headerCellEnd},
        {QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Maps"), CellText::Fixed, headerCellEnd},
    },
    QStringLiteral("[/tr]"),
    QStringLiteral("[tr]"),
    {
        {QStringLiteral("[td=#505050,10%,center][f2][c=#C0C0C0][Verdana]"), CellText::Kind, playersCellEnd},
        {QStringLiteral("[td=#505050,30%,right][f2][c=#C0C0C0][Verdana]"), CellText::Players1, playersCellEnd},
        {QStringLiteral("[td=#505050,5%,center][f2][c=#C0C0C0][Verdana]"), CellText::Scores, plainCellEnd},
        {QStringLiteral("[td=#505050,30%,left][f2][c=#C0C0C0][Verdana]"), CellText::Players2, playersCellEnd},
        {QStringLiteral("[td=#505050,25%,center][f2][c=#C0C0C0][Verdana]"), CellText::Maps, plainCellEnd},
    },
    QStringLiteral("[/tr]"),
    QStringLiteral("[/table]"),
    QStringLiteral("\r\n"),
};
// clang-format on

} // namespace report
