// Times the two generators on a full war of 99 two-against-two matches:
// "Tabellencode generieren" until the code window shows the table code (and
// until it is closed again at once), and "Vorschau generieren" until the
// browser view has finished loading the page. Prints medians over repeated
// presses.

#include "forms.h"
#include "toolkit/application.h"
#include "udcode.h"
#include "umain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int matchCount = 99;
constexpr int tableCodeRuns = 50;
constexpr int previewRuns = 30;
constexpr int loadTimeout = 30000;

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

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

double median(std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    if (samples.size() % 2 == 1)
        return milliseconds(samples[middle]);
    return milliseconds(samples[middle - 1] + samples[middle]) / 2;
}

void printFigure(const char *what, const std::vector<qint64> &samples)
{
    const auto [fastest, slowest] = std::minmax_element(samples.begin(), samples.end());
    std::printf("%-58s median %8.2f ms   (min %.2f, max %.2f, %zu runs)\n", what, median(samples),
                milliseconds(*fastest), milliseconds(*slowest), samples.size());
}

// Presses "Tabellencode generieren"; the code window is closed as soon as it
// shows. Returns false if the press did not show the full table code.
bool timeTableCode(std::vector<qint64> &untilShown, std::vector<qint64> &untilClosed)
{
    kelmtest::ModalWindows modal;
    QElapsedTimer timer;
    qint64 shown = 0;
    modal.onCodeWindow = [&](QWidget *) { shown = timer.nsecsElapsed(); };

    timer.start();
    Form1->BitBtn1->click();
    const qint64 closed = timer.nsecsElapsed();

    // 7 lines per match, 6 header lines, the closing line, and one more line
    // for the comma of each players text.
    const int expectedLines = 7 * matchCount + 7 + 2 * matchCount;
    if (modal.codeWindowShowings != 1 || !modal.messages.empty()
        || Form2->Memo1->blockCount() != expectedLines + 1)
        return false;
    untilShown.push_back(shown);
    untilClosed.push_back(closed);
    return true;
}

// Presses "Vorschau generieren" and waits until the view has loaded the page.
// Returns false if no page was loaded.
bool timePreview(std::vector<qint64> &untilLoaded)
{
    QElapsedTimer timer;
    qint64 loaded = 0;
    QSignalSpy loads(Form1->browser, &QWebEngineView::loadFinished);
    const QMetaObject::Connection connection = QObject::connect(
        Form1->browser, &QWebEngineView::loadFinished, [&] { loaded = timer.nsecsElapsed(); });

    timer.start();
    Form1->Button1->click();
    const bool ok = loads.wait(loadTimeout) && loads.first().first().toBool();
    QObject::disconnect(connection);
    if (ok)
        untilLoaded.push_back(loaded);
    return ok;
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

// A user pastes a wrong clipboard of 1,000,000 characters into "Liga" of the
// full war: the table code is shown, scrolled, selected, copied and closed,
// and the preview loaded. Each figure is one answer; prints them in ms.
bool timeLongLeague()
{
    const QString previousLeague = Form1->liga->text();
    Form1->liga->setText(QString(1000000, QLatin1Char('x')));

    kelmtest::ModalWindows modal;
    QElapsedTimer timer;
    qint64 shown = 0;
    qint64 scrolled = 0;
    qint64 selected = 0;
    qint64 copied = 0;
    qint64 closing = 0;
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
    closing = timer.nsecsElapsed();
    if (modal.codeWindowShowings != 1 || !modal.messages.empty())
        return false;

    std::vector<qint64> preview;
    if (!timePreview(preview))
        return false;
    Form1->liga->setText(previousLeague);

    std::printf("1,000,000 characters in \"Liga\", war of %d matches\n", matchCount);
    std::printf("%-58s %8.2f ms\n", "table code: press until the code window shows it", milliseconds(shown));
    std::printf("%-58s %8.2f ms\n", "table code: five pages down", milliseconds(scrolled));
    std::printf("%-58s %8.2f ms\n", "table code: \"Alles markieren\"", milliseconds(selected));
    std::printf("%-58s %8.2f ms\n", "table code: copy", milliseconds(copied));
    std::printf("%-58s %8.2f ms\n", "table code: \"Fenster Schlie\u00DFen\" until the main window shows",
                milliseconds(closing));
    std::printf("%-58s %8.2f ms\n", "preview: press until the view has loaded the page", milliseconds(preview.front()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::Application application(argc, argv);
    kelmtest::Forms forms;
    forms.showMainWindow();
    enterFullWar();

    std::vector<qint64> warmUp;
    std::vector<qint64> untilShown;
    std::vector<qint64> untilClosed;
    if (!timeTableCode(warmUp, warmUp)) {
        std::fprintf(stderr, "the table code was not generated\n");
        return 1;
    }
    for (int run = 0; run < tableCodeRuns; ++run) {
        if (!timeTableCode(untilShown, untilClosed))
            return 1;
    }

    // The first page also starts the browser component's renderer.
    std::vector<qint64> firstLoad;
    std::vector<qint64> untilLoaded;
    if (!timePreview(firstLoad)) {
        std::fprintf(stderr, "the preview was not loaded\n");
        return 1;
    }
    for (int run = 0; run < previewRuns; ++run) {
        if (!timePreview(untilLoaded))
            return 1;
    }

    std::printf("War of %d matches, 2on2, two players per side\n", matchCount);
    printFigure("table code: press until the code window shows it", untilShown);
    printFigure("table code: press until the code window is closed again", untilClosed);
    printFigure("preview: first press, browser component starting", firstLoad);
    printFigure("preview: press until the view has loaded the page", untilLoaded);

    if (!timeLongLeague()) {
        std::fprintf(stderr, "the long league was not generated\n");
        return 1;
    }
    return 0;
}
