// Times the two generators on a full war of 99 two-against-two matches:
// "Tabellencode generieren" until the code window shows the table code (and
// until it is closed again at once), and "Vorschau generieren" until the
// browser view has finished loading the page. Prints medians over repeated
// presses, with their 95th percentiles.

#include "fullwar.h"
#include "timing.h"

#include <QStringList>

#include <cstdio>

using kelmbench::pressTableCode;
using kelmbench::TableCodeMoment;

namespace {

constexpr int matchCount = 99;
constexpr int tableCodeRuns = 50;
constexpr int previewRuns = 30;
constexpr int tableCodeLines = kelmbench::tableCodeLineCount(matchCount);

const QStringList clan1Players = {
    QStringLiteral("Shadowfax"), QStringLiteral("Grimbold"), QStringLiteral("Kesselflicker"),
    QStringLiteral("NightOwl"), QStringLiteral("Jörg der Zweite"), QStringLiteral("Ironclad"),
    QStringLiteral("Mückenstich"), QStringLiteral("Bl4ckM4mb4"),
};
const QStringList clan2Players = {
    QStringLiteral("Feuerfuchs"), QStringLiteral("Strider"), QStringLiteral("Großer Bär"),
    QStringLiteral("Quicksilver"), QStringLiteral("Nebelkrähe"), QStringLiteral("Rotbart"),
    QStringLiteral("xXSniperXx"), QStringLiteral("Łukasz"),
};
const QStringList maps = {
    QStringLiteral("Dust Valley"), QStringLiteral("Frostgrat"), QStringLiteral("Harbor Siege"),
    QStringLiteral("Sumpfland"), QStringLiteral("Citadel"), QStringLiteral("Wüstenfort"),
    QStringLiteral("Canyon Run"),
};

QString playerPair(const QStringList &players, int match)
{
    return players.at(match % players.size()) + QLatin1Char(',')
            + players.at((match + 3) % players.size());
}

QString score(int match)
{
    return QStringLiteral("%1:%2").arg(10 + match % 7).arg(4 + match % 5);
}

const kelmbench::War fullWar = {
    QStringLiteral("Europaliga Saison 7, Gruppe B"),
    QStringLiteral("Die Wölfe vom Nordhang"),
    QStringLiteral("Clan der Nachtfalken"),
    matchCount,
    [](int match) {
        return report::MatchRow{true, playerPair(clan1Players, match),
                                playerPair(clan2Players, match + 1),
                                maps.at(match % maps.size()) + QLatin1Char(',')
                                        + maps.at((match + 2) % maps.size()),
                                score(match)};
    },
};

bool tableCodeUntilShown()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printFigures("table code: press until the code window shows it",
                             kelmbench::repeat(tableCodeRuns, [] {
                                 return pressTableCode(TableCodeMoment::Shown, tableCodeLines);
                             }));
}

bool tableCodeUntilClosed()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printFigures("table code: press until the code window is closed again",
                             kelmbench::repeat(tableCodeRuns, [] {
                                 return pressTableCode(TableCodeMoment::Closed, tableCodeLines);
                             }));
}

// The first page of a view also starts its renderer: one press, no warm-up.
bool previewFirstPress()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printFigures("preview: first press, browser component starting",
                             kelmbench::repeat(1, kelmbench::pressPreview, 0));
}

bool previewUntilLoaded()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printFigures("preview: press until the view has loaded the page",
                             kelmbench::repeat(previewRuns, kelmbench::pressPreview));
}

} // namespace

int main(int argc, char *argv[])
{
    std::printf("War of %d matches, 2on2, two players per side\n", matchCount);
    return kelmbench::runCases(argc, argv,
                               {tableCodeUntilShown, tableCodeUntilClosed, previewFirstPress,
                                previewUntilLoaded});
}
