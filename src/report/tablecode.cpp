#include "tablecode.h"

#include "replaceall.h"

namespace report {

namespace {

// Header cells are bold and close their tags in the reverse order of opening.
const QString headerCellEnd = QStringLiteral("[/Verdana][/c][/f2][/b][/td]");
// The kind and players cells close "[/f2]" first.
const QString playersCellEnd = QStringLiteral("[/f2][/Verdana][/c][/td]");
const QString plainCellEnd = QStringLiteral("[/Verdana][/c][/f2][/td]");

// In the forum code the players of one side stand one below the other.
QString playersCellText(const QString &players)
{
    return ReplaceAll(players, QStringLiteral(","), QStringLiteral("\r\n"));
}

QStringList headerLines(const QString &liga, const QString &clan1, const QString &clan2)
{
    return {
        QStringLiteral("[table=#000000,100%,0,center][tr]"),
        QStringLiteral("[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]") + liga + headerCellEnd,
        QStringLiteral("[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]") + clan1 + headerCellEnd,
        QStringLiteral("[td=#505050,5%,center][b][f2][c=#C0C0C0][Verdana]vs") + headerCellEnd,
        QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]") + clan2 + headerCellEnd,
        QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Maps") + headerCellEnd
                + QStringLiteral("[/tr]"),
    };
}

QStringList rowLines(const MatchRow &row)
{
    const QString kind = row.is2on2 ? QStringLiteral("2on2") : QStringLiteral("1on1");
    return {
        QStringLiteral("[tr]"),
        QStringLiteral("[td=#505050,10%,center][f2][c=#C0C0C0][Verdana]") + kind + playersCellEnd,
        QStringLiteral("[td=#505050,30%,right][f2][c=#C0C0C0][Verdana]")
                + playersCellText(row.players1) + playersCellEnd,
        QStringLiteral("[td=#505050,5%,center][f2][c=#C0C0C0][Verdana]") + row.scores + plainCellEnd,
        QStringLiteral("[td=#505050,30%,left][f2][c=#C0C0C0][Verdana]")
                + playersCellText(row.players2) + playersCellEnd,
        QStringLiteral("[td=#505050,25%,center][f2][c=#C0C0C0][Verdana]") + row.maps + plainCellEnd,
        QStringLiteral("[/tr]"),
    };
}

QString closingLine()
{
    return QStringLiteral("[/table]");
}

} // namespace

const TableFormat tableCodeFormat = {headerLines, rowLines, closingLine};

} // namespace report
