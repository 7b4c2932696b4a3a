/*
 * Compares match rows and prints them by the same five fields, so a difference the operators find
 * also shows in the text.
 */
#include "matchrows.h"

#include <QTest>

namespace report {

bool operator==(const MatchRow &left, const MatchRow &right)
{
    return left.is2on2 == right.is2on2 && left.players1 == right.players1 && left.players2 == right.players2
           && left.maps == right.maps && left.scores == right.scores;
}

bool operator!=(const MatchRow &left, const MatchRow &right)
{
    return !(left == right);
}

char *toString(const MatchRow &row)
{
    return QTest::toString(kelmtest::rowText(row));
}

} // namespace report

namespace kelmtest {

QString rowText(const report::MatchRow &row)
{
    // A 2on2 row reads "2on2|anna,bert|carl,dora|Nord|2:1"; an empty text keeps its place between
    // the separators.
    const QString kind = row.is2on2 ? QStringLiteral("2on2") : QStringLiteral("1on1");
    return QStringList{kind, row.players1, row.players2, row.maps, row.scores}.join(QLatin1Char('|'));
}

} // namespace kelmtest
