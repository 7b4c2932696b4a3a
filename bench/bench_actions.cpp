// Times every user action on a full war: 99 two-against-two matches whose
// names are 40 characters long. An editing action is timed until the main
// window has handled the events it leaves behind, repainting included, so it
// should stay within one frame (16 ms); the table code until the code window
// shows it, the preview until the browser view has loaded the page.

#include "fullwar.h"
#include "timing.h"
#include "umain.h"

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

#include <cstdio>

using kelmbench::printFigures;
using kelmbench::timeRuns;

namespace {

constexpr int nameLength = 40;
constexpr int editingRuns = 100;
constexpr int tableCodeLines = kelmbench::tableCodeLineCount(kelmbench::fullWarMatches);

// A name of 40 characters that differs from match to match.
QString name(const QString &stem, int match)
{
    return (stem + QString::number(match)).leftJustified(nameLength, QLatin1Char('x'));
}

// Two names joined by a comma, as two players of a side or two maps.
QString pair(const QString &first, const QString &second, int match)
{
    return name(first, match) + QLatin1Char(',') + name(second, match);
}

const kelmbench::War fullWar = {
    name(QStringLiteral("Europaliga Saison "), 7),
    name(QStringLiteral("Die Wölfe vom Nordhang "), 1),
    name(QStringLiteral("Clan der Nachtfalken "), 2),
    kelmbench::fullWarMatches,
    [](int match) {
        return report::MatchRow{
                true, pair(QStringLiteral("Grimbold "), QStringLiteral("Kesselflicker "), match),
                pair(QStringLiteral("Feuerfuchs "), QStringLiteral("Nebelkrähe "), match),
                pair(QStringLiteral("Dust Valley "), QStringLiteral("Frostgrat "), match),
                QStringLiteral("%1:%2").arg(10 + match % 7).arg(4 + match % 5)};
    },
};

// Runs the action and then whatever it left for the event loop, such as the
// repainting of the window.
std::function<void()> untilHandled(const std::function<void()> &action)
{
    return [action] {
        action();
        QCoreApplication::processEvents();
    };
}

// The count edit's text replaced at once, as a paste over the selected text.
void replaceCount(const QString &count)
{
    Form1->nmatches->selectAll();
    Form1->nmatches->insert(count);
}

bool countFrom5To99()
{
    const kelmbench::WarOnScreen war(fullWar);
    return printFigures("count 5 -> 99 (pasted over the old count)",
                        timeRuns(editingRuns, untilHandled([] { replaceCount(QStringLiteral("99")); }),
                                 [] { replaceCount(QStringLiteral("5")); }));
}

bool countFrom99To5()
{
    const kelmbench::WarOnScreen war(fullWar);
    return printFigures("count 99 -> 5 (pasted over the old count)",
                        timeRuns(editingRuns, untilHandled([] { replaceCount(QStringLiteral("5")); }),
                                 [] { replaceCount(QStringLiteral("99")); }));
}

// The upper of the two arrows.
QToolButton *upArrow()
{
    QToolButton *upper = nullptr;
    for (QToolButton *arrow : Form1->updown->findChildren<QToolButton *>()) {
        if (!upper || arrow->y() < upper->y())
            upper = arrow;
    }
    return upper;
}

bool arrowClickAt50()
{
    const kelmbench::WarOnScreen war(fullWar);
    QToolButton *arrow = upArrow();
    return printFigures("up arrow clicked at count 50", timeRuns(editingRuns, untilHandled([arrow] {
                                                                     QTest::mouseClick(arrow, Qt::LeftButton);
                                                                 }),
                                                                 [] { replaceCount(QStringLiteral("50")); }));
}

bool chooseMatch()
{
    const kelmbench::WarOnScreen war(fullWar);
    QTest::keyClick(Form1->matchnr, Qt::Key_End);
    return printFigures("match chosen (next entry of the selector)",
                        timeRuns(editingRuns,
                                 untilHandled([] { QTest::keyClick(Form1->matchnr, Qt::Key_Down); }),
                                 [] { QTest::keyClick(Form1->matchnr, Qt::Key_Up); }));
}

bool typeInPlayers()
{
    const kelmbench::WarOnScreen war(fullWar);
    Form1->c1p->setFocus();
    Form1->c1p->setCursorPosition(int(Form1->c1p->text().size()));
    return printFigures("one character typed in \"Spieler (Clan 1)\"",
                        timeRuns(editingRuns, untilHandled([] { QTest::keyClick(Form1->c1p, 'x'); }), [] {
                            if (Form1->c1p->text().endsWith(QLatin1Char('x'))
                                && Form1->c1p->text().size() > 2 * nameLength + 1)
                                QTest::keyClick(Form1->c1p, Qt::Key_Backspace);
                        }));
}

bool tableCodeShown()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printTableCodeAgainstFloor("table code: press until the code window shows it",
                                                 tableCodeLines);
}

bool previewLoaded()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printPreviewLoadedAgainstFloor("preview: press until the view has loaded the page",
                                                     kelmbench::previewRuns);
}

} // namespace

int main(int argc, char *argv[])
{
    std::printf("War of %d matches, 2on2, names of %d characters\n", kelmbench::fullWarMatches, nameLength);
    return kelmbench::runCases(argc, argv,
                               {countFrom5To99, countFrom99To5, arrowClickAt50, chooseMatch, typeInPlayers,
                                tableCodeShown, previewLoaded});
}
