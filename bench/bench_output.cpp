// Times the two generators on a full war of 99 two-against-two matches:
// "Tabellencode generieren" until the code window shows the table code (and
// until it is closed again at once), and "Vorschau generieren" until the
// browser view has finished loading the page. Prints medians over repeated
// presses, with their 95th percentiles.

#include "forms.h"
#include "generatorruns.h"
#include "timing.h"
#include "umain.h"

#include <QTest>

#include <cstdio>

using kelmbench::pressTableCode;
using kelmbench::TableCodeMoment;

namespace {

constexpr int matchCount = 99;
constexpr int tableCodeRuns = 50;
constexpr int previewRuns = 30;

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

// Fills the header and all 99 matches through the editors, as a user would,
// each editor storing its text in the selected match's slot.
void enterFullWar()
{
    Form1->liga->setText(QStringLiteral("Europaliga Saison 7, Gruppe B"));
    Form1->clan1->setText(QStringLiteral("Die Wölfe vom Nordhang"));
    Form1->clan2->setText(QStringLiteral("Clan der Nachtfalken"));
    Form1->nmatches->setText(QString::number(matchCount));
    QTest::keyClick(Form1->matchnr, Qt::Key_Home);
    for (int match = 0; match < matchCount; ++match) {
        if (match > 0)
            QTest::keyClick(Form1->matchnr, Qt::Key_Down);
        QTest::keyClick(Form1->artmatch, Qt::Key_End);
        Form1->c1p->setText(playerPair(clan1Players, match));
        Form1->c2p->setText(playerPair(clan2Players, match + 1));
        Form1->mapse->setText(maps.at(match % maps.size()) + QLatin1Char(',')
                              + maps.at((match + 2) % maps.size()));
        Form1->scoree->setText(QStringLiteral("%1:%2").arg(10 + match % 7).arg(4 + match % 5));
    }
}

// 7 lines per match, 6 header lines, the closing line, and one more line for
// the comma of each players text.
constexpr int tableCodeLines = 7 * matchCount + 7 + 2 * matchCount;

// The two windows with the war entered, for one case.
class FullWar
{
public:
    FullWar()
    {
        m_forms.showMainWindow();
        enterFullWar();
    }

private:
    kelmtest::Forms m_forms;
};

bool tableCodeUntilShown()
{
    FullWar war;
    return kelmbench::printFigures("table code: press until the code window shows it",
                             kelmbench::repeat(tableCodeRuns, [] {
                                 return pressTableCode(TableCodeMoment::Shown, tableCodeLines);
                             }));
}

bool tableCodeUntilClosed()
{
    FullWar war;
    return kelmbench::printFigures("table code: press until the code window is closed again",
                             kelmbench::repeat(tableCodeRuns, [] {
                                 return pressTableCode(TableCodeMoment::Closed, tableCodeLines);
                             }));
}

// The first page of a view also starts its renderer: one press, no warm-up.
bool previewFirstPress()
{
    FullWar war;
    return kelmbench::printFigures("preview: first press, browser component starting",
                             kelmbench::repeat(1, kelmbench::pressPreview, 0));
}

bool previewUntilLoaded()
{
    FullWar war;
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
