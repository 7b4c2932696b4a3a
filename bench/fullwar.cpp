/*
 * Enters a war through the main window's editors and times its two generator buttons, alone or in
 * turns with a bare view. The single presses return nanoseconds, or -1 when the result was not as
 * expected. Each function that prints first presses the button once untimed, because that press
 * yields the text, bytes or images its floor is given. A WarOnScreen has to exist before any
 * press, since the presses work on the global forms.
 */
#include "fullwar.h"

#include "floors.h"
#include "forms.h"
#include "previewfile.h"
#include "programfile.h"
#include "timing.h"
#include "udcode.h"
#include "umain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <cstdio>

namespace kelmbench {

namespace {

constexpr int loadTimeout = 30000;
// Long enough for a loaded page to be drawn in full.
constexpr int settleMilliseconds = 1000;

// An empty array stands for a file that could not be opened.
QByteArray previewFileBytes()
{
    QFile file(
        QFile::decodeName(report::previewFilePath(report::programDirectory(toolkit::programFilePath()))));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

WarOnScreen::WarOnScreen(const War &war)
{
    m_forms.showMainWindow();
    Form1->liga->setText(war.liga);
    Form1->clan1->setText(war.clan1);
    Form1->clan2->setText(war.clan2);
    Form1->nmatches->setText(QString::number(war.matches));
    QTest::keyClick(Form1->matchnr, Qt::Key_Home);
    for (int match = 0; match < war.matches; ++match) {
        // Home has already selected the first match, so match 0 needs no key; each later one moves
        // the selector on before its texts are set.
        if (match > 0)
            QTest::keyClick(Form1->matchnr, Qt::Key_Down);
        const report::MatchRow row = war.row(match);
        QTest::keyClick(Form1->artmatch, row.is2on2 ? Qt::Key_End : Qt::Key_Home);
        Form1->c1p->setText(row.players1);
        Form1->c2p->setText(row.players2);
        Form1->mapse->setText(row.maps);
        Form1->scoree->setText(row.scores);
    }
    // Leaves the first match selected, so a case that sets an editor afterwards changes that
    // match.
    QTest::keyClick(Form1->matchnr, Qt::Key_Home);
    // Handles what the entering left in the event queue, so that it is not counted in the first
    // timed action.
    QCoreApplication::processEvents();
}

qint64 pressTableCode(TableCodeMoment until, int expectedLines)
{
    kelmtest::ModalWindows modal;
    QElapsedTimer timer;
    qint64 shown = 0;
    // Runs while click() below is still busy, which is why one timer gives both moments: shown in
    // here, closed once click() has returned.
    modal.onCodeWindow = [&](QWidget *) { shown = timer.nsecsElapsed(); };

    timer.start();
    Form1->BitBtn1->click();
    const qint64 closed = timer.nsecsElapsed();

    // A press counts only if the window came up once, no message appeared and the text is
    // complete: for 99 matches of two players a side that is 7 * 99 + 7 + 2 * 99 = 898 line ends.
    if (modal.codeWindowShowings != 1 || !modal.messages.empty()
        || Form2->Memo1->text().count(QStringLiteral("\r\n")) != expectedLines)
        return -1;
    return until == TableCodeMoment::Shown ? shown : closed;
}

qint64 pressPreview()
{
    QElapsedTimer timer;
    qint64 loaded = 0;
    // The benchmarks link Qt WebEngine for their floors, so they see the
    // module's view as what it is.
    auto *view = qobject_cast<QWebEngineView *>(kelmtest::startedPreviewView());
    // Both connections are made before the click, so the signal cannot be missed. The time is
    // taken in the slot, which leaves out the way back from wait().
    QSignalSpy loads(view, &QWebEngineView::loadFinished);
    const QMetaObject::Connection connection
        = QObject::connect(view, &QWebEngineView::loadFinished, [&] { loaded = timer.nsecsElapsed(); });

    timer.start();
    Form1->Button1->click();
    const bool ok = loads.wait(loadTimeout) && loads.first().first().toBool();
    // The view outlives this call, and the lambda holds references to its locals; a later load
    // would write through them.
    QObject::disconnect(connection);
    return ok ? loaded : -1;
}

bool printTableCodeAgainstFloor(const char *what, int expectedLines)
{
    if (pressTableCode(TableCodeMoment::Shown, expectedLines) < 0)
        return false;
    const QString code = Form2->Memo1->lines().join(QLatin1Char('\n'));
    BareTextView floor;
    const SamplesInTurns samples = repeatInTurns(
        tableCodeRuns, [expectedLines] { return pressTableCode(TableCodeMoment::Shown, expectedLines); },
        [&] { return floor.showUntilShown(code); });
    return printFiguresAgainst(what, samples.action, "bare text view, same text, until shown", samples.floor);
}

bool printPreviewLoadedAgainstFloor(const char *what, int runs)
{
    if (pressPreview() < 0)
        return false;
    // Read after the press above, so the floor loads the page that press produced.
    const QByteArray page = previewFileBytes();
    BareWebView floor;
    const SamplesInTurns samples
        = repeatInTurns(runs, pressPreview, [&] { return floor.showUntilLoaded(page); });
    return printFiguresAgainst(what, samples.action, "bare web view, same bytes, until loaded",
                               samples.floor);
}

bool printPreviewOnScreenAgainstFloor(const char *what, int runs)
{
    QWidget *view = kelmtest::startedPreviewView();
    BareWebView floor;
    // Kept without its initial, so each press puts one letter before the same text and the letters
    // do not pile up.
    const QString league = Form1->liga->text();
    const QString initials[] = {QStringLiteral("A"), QStringLiteral("B")};
    QImage shown[2];
    QImage floorShown[2];
    QByteArray pages[2];
    for (int variant = 0; variant < 2; ++variant) {
        Form1->liga->setText(initials[variant] + league);
        if (pressPreview() < 0)
            return false;
        QTest::qWait(settleMilliseconds);
        shown[variant] = shownPixels(view);
        // Taken before the other league is pressed, as both pages are read from the same path.
        pages[variant] = previewFileBytes();
        if (floor.showUntilLoaded(pages[variant]) < 0)
            return false;
        QTest::qWait(settleMilliseconds);
        floorShown[variant] = shownPixels(floor.view());
    }
    // With equal images the target would be on screen before the press, and timeUntilShown would
    // stop at its first grab.
    if (shown[0] == shown[1] || floorShown[0] == floorShown[1]) {
        std::fprintf(stderr, "%s: the two leagues look alike\n", what);
        return false;
    }
    // The view shows the second league now; the first press shows the first.
    int variant = 1;
    const SamplesInTurns samples = repeatInTurns(
        runs,
        [&] {
        // Goes 1, 0, 1 and so on. The floor uses the same variant without switching it, so it
        // relies on the press having run first in its turn.
        variant = 1 - variant;
        Form1->liga->setText(initials[variant] + league);
        // The timer starts in this call, so the change of the league's text above is not part of
        // the figure.
        return timeUntilShown(view, shown[variant], [] { Form1->Button1->click(); });
        },
        [&] {
        return timeUntilShown(floor.view(), floorShown[variant], [&] {
            floor.view()->setContent(pages[variant], QStringLiteral("text/html;charset=windows-1252"));
        });
    },
                         0);
    return printFiguresAgainst(what, samples.action, "bare web view, same bytes, until on screen",
                               samples.floor);
}

} // namespace kelmbench
