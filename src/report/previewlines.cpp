#include "previewlines.h"

#include "replaceall.h"

namespace report {

namespace {

const QString headerCellEnd = QStringLiteral("</b></td>");
const QString cellEnd = QStringLiteral("</td>");

// In the preview the players of one side stand one below the other.
QString playersCellText(const QString &players)
{
    return ReplaceAll(players, QStringLiteral(","), QStringLiteral("<br>"));
}

QStringList headerLines(const QString &liga, const QString &clan1, const QString &clan2)
{
    return {
        QStringLiteral("<table width=\"100%\" cellpadding=\"3\"><tr>"),
        QStringLiteral("<td align=\"center\" width=\"10%\"><b>") + liga + headerCellEnd,
        QStringLiteral("<td align=\"center\" width=\"25%\"><b>") + clan1 + headerCellEnd,
        QStringLiteral("<td align=\"center\" width=\"5%\"><b>vs") + headerCellEnd,
        QStringLiteral("<td align=\"center\" width=\"25%\"><b>") + clan2 + headerCellEnd,
        QStringLiteral("<td align=\"center\" width=\"20%\"><b>Maps") + headerCellEnd,
        QStringLiteral("<td align=\"center\" width=\"15%\"><b>Details") + headerCellEnd
                + QStringLiteral("</tr>"),
    };
}

QStringList rowLines(const MatchRow &row)
{
    const QString kind = row.is2on2 ? QStringLiteral("2on2") : QStringLiteral("1on1");
    return {
        QStringLiteral("<tr>"),
        QStringLiteral("<td align=\"center\">") + kind + cellEnd,
        QStringLiteral("<td align=\"right\">") + playersCellText(row.players1) + cellEnd,
        QStringLiteral("<td align=\"center\">") + row.scores + cellEnd,
        QStringLiteral("<td align=\"left\">") + playersCellText(row.players2) + cellEnd,
        QStringLiteral("<td align=\"center\">") + row.maps + cellEnd,
        QStringLiteral("<td></td>"),
        QStringLiteral("</tr>"),
    };
}

QString closingLine()
{
    return QStringLiteral("</table>");
}

} // namespace

const TableFormat previewFormat = {headerLines, rowLines, closingLine};

} // namespace report
