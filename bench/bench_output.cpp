// Times the two generators on a full war of 99 two-against-two matches:
// "Tabellencode generieren" until the code window shows the table code (and
// until it is closed again at once), and "Vorschau generieren" until the
// browser view has finished loading the page and until the table is on the
// screen, also with a name of a million characters. Prints medians over
// repeated presses, with their 95th percentiles, and beside them their ratio
// to a floor timed in turns with them: a bare text view or a bare web view
// given the same text or bytes. Then a typed character, a Backspace and a
// match chosen with 1,000,000 characters in "Spieler (Clan 1)", each against
// the same with the war's own names and with their ratio. Last, the answers
// of the program when a wrong clipboard of 1,000,000 characters was pasted
// into "Liga", a players edit, the maps edit or the scores edit.

#include "fullwar.h"
#include "longtextlineedit.h"
#include "timing.h"
#include "udcode.h"
#include "umain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

#include <cstdio>

using kelmbench::pressTableCode;
using kelmbench::TableCodeMoment;

namespace {

constexpr int tableCodeLines = kelmbench::tableCodeLineCount(kelmbench::fullWarMatches);

// The preview of a war with a pasted text is pressed again this many times:
// one press on a busy machine says little.
constexpr int longPreviewRuns = 5;

const QStringList clan1Players = {
    QStringLiteral("Shadowfax"),   QStringLiteral("Grimbold"),        QStringLiteral("Kesselflicker"),
    QStringLiteral("NightOwl"),    QStringLiteral("Jörg der Zweite"), QStringLiteral("Ironclad"),
    QStringLiteral("Mückenstich"), QStringLiteral("Bl4ckM4mb4"),
};
const QStringList clan2Players = {
    QStringLiteral("Feuerfuchs"),  QStringLiteral("Strider"),    QStringLiteral("Großer Bär"),
    QStringLiteral("Quicksilver"), QStringLiteral("Nebelkrähe"), QStringLiteral("Rotbart"),
    QStringLiteral("xXSniperXx"),  QStringLiteral("Łukasz"),
};
const QStringList maps = {
    QStringLiteral("Dust Valley"), QStringLiteral("Frostgrat"), QStringLiteral("Harbor Siege"),
    QStringLiteral("Sumpfland"),   QStringLiteral("Citadel"),   QStringLiteral("Wüstenfort"),
    QStringLiteral("Canyon Run"),
};

QString playerPair(const QStringList &players, int match)
{
    return players.at(match % players.size()) + QLatin1Char(',') + players.at((match + 3) % players.size());
}

QString score(int match)
{
    return QStringLiteral("%1:%2").arg(10 + match % 7).arg(4 + match % 5);
}

const kelmbench::War fullWar = {
    QStringLiteral("Europaliga Saison 7, Gruppe B"),
    QStringLiteral("Die Wölfe vom Nordhang"),
    QStringLiteral("Clan der Nachtfalken"),
    kelmbench::fullWarMatches,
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
    return kelmbench::printTableCodeAgainstFloor("table code: press until the code window shows it",
                                                 tableCodeLines);
}

bool tableCodeUntilClosed()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printFigures("table code: press until the code window is closed again",
                                   kelmbench::repeat(kelmbench::tableCodeRuns, [] {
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
    return kelmbench::printPreviewLoadedAgainstFloor("preview: press until the view has loaded the page",
                                                     kelmbench::previewRuns);
}

bool previewUntilOnScreen()
{
    const kelmbench::WarOnScreen war(fullWar);
    return kelmbench::printPreviewOnScreenAgainstFloor("preview: press until the table is on screen",
                                                       kelmbench::previewRuns);
}

// A name of 1,000,000 characters in "Spieler (Clan 1)" of the first match:
// Chromium lays out the one unbreakable cell.
bool longNamePreviewUntilOnScreen()
{
    const kelmbench::WarOnScreen war(fullWar);
    Form1->c1p->setText(QString(1000000, QLatin1Char('x')));
    return kelmbench::printPreviewOnScreenAgainstFloor("1 MB in c1p: preview until the table is on screen",
                                                       longPreviewRuns);
}

// One answer of the program to a user's action: the action, then the events
// it caused, the repaint of the window included.
template<typename Action>
qint64 timeAnswer(QWidget *window, Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    window->repaint();
    return timer.nsecsElapsed();
}

bool printAnswer(const QString &edit, const char *what, qint64 nanoseconds)
{
    kelmbench::Samples once;
    once.add(double(nanoseconds));
    const QByteArray line = QStringLiteral("1 MB in %1: ").arg(edit).toUtf8() + what;
    return kelmbench::printFigures(line.constData(), once);
}

// A user pastes a wrong clipboard of 1,000,000 characters into one edit of
// the full war (an edit of a match stores it in the first match): the table
// code is shown, scrolled, selected, copied and closed, and the preview
// loaded. Each figure is one answer, except the repaints of the edit itself,
// which its cursor's blink asks for twice a second, and the presses of the
// preview that follow the first, in the view that has already shown it.
bool longText(toolkit::LongTextLineEdit *(*edit)())
{
    const kelmbench::WarOnScreen war(fullWar);
    toolkit::LongTextLineEdit *pasted = edit();
    pasted->setText(QString(1000000, QLatin1Char('x')));
    const QString name = pasted->objectName();
    const QByteArray repaintLine = QStringLiteral("1 MB in %1: a repaint of the edit").arg(name).toUtf8();
    if (!kelmbench::printFigures(repaintLine.constData(), kelmbench::repeat(20, [pasted] {
                                     QElapsedTimer timer;
                                     timer.start();
                                     pasted->repaint();
                                     return timer.nsecsElapsed();
                                 })))
        return false;

    kelmtest::ModalWindows modal;
    QElapsedTimer timer;
    qint64 shown = 0;
    qint64 scrolled = 0;
    qint64 selected = 0;
    qint64 copied = 0;
    modal.onCodeWindow = [&](QWidget *window) {
        QCoreApplication::processEvents();
        window->repaint();
        shown = timer.nsecsElapsed();
        scrolled = timeAnswer(window, [] {
            for (int page = 0; page < 5; ++page)
                QTest::keyClick(Form2->Memo1, Qt::Key_PageDown);
        });
        selected = timeAnswer(window, [] { QTest::mouseClick(Form2->SpeedButton1, Qt::LeftButton); });
        copied = timeAnswer(window, [] { QTest::keyClick(Form2->Memo1, Qt::Key_C, Qt::ControlModifier); });
        timer.restart();
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    };
    timer.start();
    Form1->BitBtn1->click();
    QCoreApplication::processEvents();
    Form1->repaint();
    const qint64 closing = timer.nsecsElapsed();
    if (modal.codeWindowShowings != 1 || !modal.messages.empty()) {
        std::fprintf(stderr, "the table code with 1 MB in %s was not shown\n", qPrintable(name));
        return false;
    }

    const QByteArray previewLine = QStringLiteral("1 MB in %1: preview until loaded").arg(name).toUtf8();
    const QByteArray againLine = QStringLiteral("1 MB in %1: preview again, until loaded").arg(name).toUtf8();
    return printAnswer(name, "table code until the code window shows it", shown)
           && printAnswer(name, "table code, five pages down", scrolled)
           && printAnswer(name, "\"Alles markieren\"", selected) && printAnswer(name, "copy", copied)
           && printAnswer(name, "closed until the main window shows", closing)
           && kelmbench::printFigures(previewLine.constData(),
                                      kelmbench::repeat(1, kelmbench::pressPreview, 0))
           && kelmbench::printFigures(againLine.constData(),
                                      kelmbench::repeat(longPreviewRuns, kelmbench::pressPreview, 0));
}

// Each edit is timed this many times, with the war's own names (the floor)
// and with a megabyte.
constexpr int editRuns = 30;

struct EditAnswers
{
    kelmbench::Samples typed;
    kelmbench::Samples erased;
    kelmbench::Samples chosen;
};

// A character typed at the end of "Spieler (Clan 1)" and erased again by
// Backspace, and the next match chosen in the selector and the one before
// again, each timed until the window has handled it.
EditAnswers timeEdits()
{
    toolkit::LongTextLineEdit *players = Form1->c1p;
    EditAnswers answers;
    answers.typed = kelmbench::repeat(editRuns, [players] {
        const qint64 typed = timeAnswer(Form1, [players] { QTest::keyClick(players, Qt::Key_X); });
        timeAnswer(Form1, [players] { QTest::keyClick(players, Qt::Key_Backspace); });
        return typed;
    });
    answers.erased = kelmbench::repeat(editRuns, [players] {
        timeAnswer(Form1, [players] { QTest::keyClick(players, Qt::Key_X); });
        return timeAnswer(Form1, [players] { QTest::keyClick(players, Qt::Key_Backspace); });
    });
    answers.chosen = kelmbench::repeat(editRuns, [] {
        const qint64 forth = timeAnswer(Form1, [] { QTest::keyClick(Form1->matchnr, Qt::Key_Down); });
        timeAnswer(Form1, [] { QTest::keyClick(Form1->matchnr, Qt::Key_Up); });
        return forth;
    });
    return answers;
}

bool printAgainstFloor(const char *what, const kelmbench::Samples &megabyte, const kelmbench::Samples &floor)
{
    const QByteArray megabyteLine = QByteArray("1 MB in c1p: ") + what;
    const QByteArray floorLine = QByteArray("the war's names in c1p: ") + what;
    if (!kelmbench::printFigures(megabyteLine.constData(), megabyte)
        || !kelmbench::printFigures(floorLine.constData(), floor))
        return false;
    std::printf("1 MB in c1p: %s takes %.2f times as long as with the war's names\n", what,
                megabyte.medianMilliseconds() / floor.medianMilliseconds());
    return true;
}

// The answers that must stay within a frame with a megabyte in a players
// edit: a typed character, a Backspace, and a match chosen whose slot holds
// a megabyte (the first two matches both hold one), each against the same
// with the war's own names, timed in the same run.
bool editsWithAMegabyte()
{
    const kelmbench::WarOnScreen war(fullWar);
    Form1->c1p->setFocus();
    const EditAnswers floor = timeEdits();
    QTest::keyClick(Form1->matchnr, Qt::Key_Down);
    Form1->c1p->setText(QString(1000000, QLatin1Char('y')));
    QTest::keyClick(Form1->matchnr, Qt::Key_Up);
    Form1->c1p->setText(QString(1000000, QLatin1Char('x')));
    Form1->c1p->setFocus();
    const EditAnswers megabyte = timeEdits();
    return printAgainstFloor("a typed character", megabyte.typed, floor.typed)
           && printAgainstFloor("Backspace", megabyte.erased, floor.erased)
           && printAgainstFloor("the next match chosen", megabyte.chosen, floor.chosen);
}

bool longLeague()
{
    return longText([]() -> toolkit::LongTextLineEdit * { return Form1->liga; });
}

bool longPlayers()
{
    return longText([]() -> toolkit::LongTextLineEdit * { return Form1->c1p; });
}

bool longMaps()
{
    return longText([]() -> toolkit::LongTextLineEdit * { return Form1->mapse; });
}

bool longScores()
{
    return longText([]() -> toolkit::LongTextLineEdit * { return Form1->scoree; });
}

} // namespace

int main(int argc, char *argv[])
{
    std::printf("War of %d matches, 2on2, two players per side\n", kelmbench::fullWarMatches);
    return kelmbench::runCases(argc, argv,
                               {tableCodeUntilShown, tableCodeUntilClosed, previewFirstPress,
                                previewUntilLoaded, previewUntilOnScreen, longNamePreviewUntilOnScreen,
                                editsWithAMegabyte, longLeague, longPlayers, longMaps, longScores});
}
