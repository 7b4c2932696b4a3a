/*
 * Drives the running program through its main window and checks what a click on BitBtn1 does to
 * the code window's text, the message boxes, the edits and the keyboard focus. Each test starts a
 * RunningProgram of its own, fills in Form1, presses through pressGenerate() and then reads
 * Form2->Memo1, either whole or split up by codeLines(). program.modal counts the showings of the
 * code window and collects the messages; a test that has to act while that window is open must set
 * onCodeWindow before the press.
 */
#include "forms.h"
#include "testapplication.h"
#include "textarea.h"
#include "udcode.h"
#include "umain.h"
#include "userinput.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using kelmtest::RunningProgram;
using kelmtest::stepTo;
using kelmtest::enterMatch;
using kelmtest::typeHeader;
using kelmtest::typeMatchCount;

namespace {

// Message boxes are captioned with the program file's name.
const QString applicationTitle = QStringLiteral("tst_tablecode");

// headerCheck() puts a typed text between one of these openings and headerClosing to get a whole
// header line. The two clans differ only in width, 25% against 30%, so a mix-up of their cells
// shows.
const QString leagueOpening = QStringLiteral("[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]");
const QString clan1Opening = QStringLiteral("[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]");
const QString clan2Opening = QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]");
// Fits the header cells for league and clans only: the Maps cell adds [/tr], and the cells of a
// match close their tags in other orders.
const QString headerClosing = QStringLiteral("[/Verdana][/c][/f2][/b][/td]");

// The tests read the counts and texts right after this call without waiting, so they rely on the
// click returning only once the code window or message box has come and gone.
void pressGenerate()
{
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
}

// The lines of the code window, without their CR LF.
QStringList codeLines()
{
    // The code ends with CR LF, so the split leaves an empty last entry: "a CR LF b CR LF" gives
    // a, b and an empty text, which is dropped. Text without that ending would lose its real last
    // line. A single CR or LF splits nothing.
    QStringList lines = Form2->Memo1->text().split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

// "Tabellencode generieren" pressed in the main window: the header check, the
// table code in the code window, and what the press leaves behind.
class TestTableCode : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void copiedCodeKeepsEveryCharacter();
    void headerCheck_data();
    void headerCheck();
    void slotsFromTheCountOnAreLeftOut();
    void storeKeepsItsCommas();
    void countTextThatIsNoNumber_data();
    void countTextThatIsNoNumber();
};

// Pins the complete text for one match. Commas between players become line breaks, so "anna,bert"
// takes two lines, while the maps "Nord,Sued" keep their comma within one line.
void TestTableCode::workedExample()
{
    RunningProgram program;
    typeHeader(QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"));
    typeMatchCount(1);
    QCOMPARE(Form1->matchnr->count(), 1);
    enterMatch(1, {true, QStringLiteral("anna,bert"), QStringLiteral("carl,dora"),
                   QStringLiteral("Nord,Sued"), QStringLiteral("2:1")});

    // Taken while the window is open, so the comparison is with what the user gets to see. If the
    // window never shows, the text stays empty and the test fails.
    QString shownCode;
    program.modal.onCodeWindow = [&](QWidget *) { shownCode = Form2->Memo1->text(); };
    pressGenerate();

    QCOMPARE(program.modal.codeWindowShowings, 1);
    QVERIFY(program.modal.messages.empty());
    // clang-format off
    QCOMPARE(shownCode, QStringLiteral(
        "[table=#000000,100%,0,center][tr]\r\n"
        "[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]Wintercup[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]Alpha[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,5%,center][b][f2][c=#C0C0C0][Verdana]vs[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Beta[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Maps[/Verdana][/c][/f2][/b][/td][/tr]\r\n"
        "[tr]\r\n"
        "[td=#505050,10%,center][f2][c=#C0C0C0][Verdana]2on2[/f2][/Verdana][/c][/td]\r\n"
        "[td=#505050,30%,right][f2][c=#C0C0C0][Verdana]anna\r\n"
        "bert[/f2][/Verdana][/c][/td]\r\n"
        "[td=#505050,5%,center][f2][c=#C0C0C0][Verdana]2:1[/Verdana][/c][/f2][/td]\r\n"
        "[td=#505050,30%,left][f2][c=#C0C0C0][Verdana]carl\r\n"
        "dora[/f2][/Verdana][/c][/td]\r\n"
        "[td=#505050,25%,center][f2][c=#C0C0C0][Verdana]Nord,Sued[/Verdana][/c][/f2][/td]\r\n"
        "[/tr]\r\n"
        "[/table]\r\n"));
    // clang-format on
    QTRY_COMPARE(QApplication::focusWidget(), Form1->liga);
}

// Texts pasted into the edits may hold characters that a text document takes
// for line breaks or turns into others; the code the user copies keeps every
// one of them as typed, and ends each line with CR LF.
void TestTableCode::copiedCodeKeepsEveryCharacter()
{
    RunningProgram program;
    kelmtest::pasteWarOfTroublesomeCharacters();

    QString copiedAll;
    QString copiedPart;
    // Runs inside pressGenerate(), while the code window is open. The key presses need that window
    // active, hence the wait first.
    program.modal.onCodeWindow = [&](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::mouseClick(Form2->SpeedButton1, Qt::LeftButton);
        QTest::keyClick(Form2->Memo1, Qt::Key_C, Qt::ControlModifier);
        copiedAll = QApplication::clipboard()->text();
        // From the start of the league's name to the end of its line.
        const QString shown = kelmtest::shownInTextArea(Form2->Memo1);
        // Positions count in the text as shown, where a line ends with a single LF. The end is one
        // past that LF, so the line break is selected too: 36 characters and the LF, which the
        // clipboard must give back as 36 characters and CR LF.
        const qsizetype name = shown.indexOf(QStringLiteral("Nord\u00A0Cup[/Verdana]"));
        QVERIFY(name >= 0);
        kelmtest::selectInTextArea(Form2->Memo1, int(name), int(shown.indexOf(QLatin1Char('\n'), name) + 1));
        QTest::keyClick(Form2->Memo1, Qt::Key_C, Qt::ControlModifier);
        copiedPart = QApplication::clipboard()->text();
    };
    pressGenerate();
    // A failed QVERIFY in the callback leaves only the callback, not this function; without this
    // check the comparisons below would run on texts that were never copied.
    if (QTest::currentTestFailed())
        return;

    // The raw text is compared, not codeLines(): a CR LF inside an entry, as in the maps cell,
    // would be taken there for the end of a line.
    QCOMPARE(program.modal.codeWindowShowings, 1);
    // clang-format off
    QCOMPARE(copiedAll, QStringLiteral(
        "[table=#000000,100%,0,center][tr]\r\n"
        "[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]Nord\u00A0Cup[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]Wei\u00ADsse[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,5%,center][b][f2][c=#C0C0C0][Verdana]vs[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]A\u2028B\u2029C[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Maps[/Verdana][/c][/f2][/b][/td][/tr]\r\n"
        "[tr]\r\n"
        "[td=#505050,10%,center][f2][c=#C0C0C0][Verdana]1on1[/f2][/Verdana][/c][/td]\r\n"
        "[td=#505050,30%,right][f2][c=#C0C0C0][Verdana]anna\rbert\r\n"
        "carl[/f2][/Verdana][/c][/td]\r\n"
        "[td=#505050,5%,center][f2][c=#C0C0C0][Verdana]\uFDD0" "2:1\uFDD1[/Verdana][/c][/f2][/td]\r\n"
        "[td=#505050,30%,left][f2][c=#C0C0C0][Verdana]dora\nemil[/f2][/Verdana][/c][/td]\r\n"
        "[td=#505050,25%,center][f2][c=#C0C0C0][Verdana]Ost\r\nWest[/Verdana][/c][/f2][/td]\r\n"
        "[/tr]\r\n"
        "[/table]\r\n"));
    // clang-format on
    QCOMPARE(copiedPart, QStringLiteral("Nord\u00A0Cup[/Verdana][/c][/f2][/b][/td]\r\n"));
}

// Each field is left empty once on its own, so a check that skips one of them fails. A single
// blank counts as filled in and must reach the code untrimmed.
void TestTableCode::headerCheck_data()
{
    QTest::addColumn<QString>("liga");
    QTest::addColumn<QString>("clan1");
    QTest::addColumn<QString>("clan2");
    QTest::addColumn<bool>("complete");

    // clang-format off
    QTest::newRow("Liga empty") << "" << "Alpha" << "Beta" << false;
    QTest::newRow("Clan 1 empty") << "Wintercup" << "" << "Beta" << false;
    QTest::newRow("Clan 2 empty") << "Wintercup" << "Alpha" << "" << false;
    QTest::newRow("all empty") << "" << "" << "" << false;
    QTest::newRow("Liga a blank") << " " << "Alpha" << "Beta" << true;
    QTest::newRow("Clan 1 a blank") << "Wintercup" << " " << "Beta" << true;
    QTest::newRow("Clan 2 a blank") << "Wintercup" << "Alpha" << " " << true;
    // clang-format on
}

void TestTableCode::headerCheck()
{
    QFETCH(QString, liga);
    QFETCH(QString, clan1);
    QFETCH(QString, clan2);
    QFETCH(bool, complete);

    // The first press, with a complete header, leaves code that the second can be measured
    // against: an incomplete header must leave it untouched, a complete one must replace it.
    RunningProgram program;
    typeHeader(QStringLiteral("Fruehjahr"), QStringLiteral("Gamma"), QStringLiteral("Delta"));
    pressGenerate();
    QCOMPARE(program.modal.codeWindowShowings, 1);
    const QString earlierCode = Form2->Memo1->text();
    // A user goes on once the main window is active again; a box shown before
    // that has no window to give the focus back to.
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    typeHeader(liga, clan1, clan2);
    pressGenerate();

    // The focus goes to the league edit after either outcome, message or code window.
    QTRY_COMPARE(QApplication::focusWidget(), Form1->liga);
    if (!complete) {
        QCOMPARE(program.modal.messages.size(), size_t(1));
        QCOMPARE(program.modal.messages.front().caption, applicationTitle);
        QCOMPARE(program.modal.messages.front().text, QStringLiteral("Unvollständige Daten."));
        QVERIFY(!program.modal.messages.front().errorIcon);
        QCOMPARE(program.modal.codeWindowShowings, 1);
        QCOMPARE(Form2->Memo1->text(), earlierCode);
        return;
    }
    QVERIFY(program.modal.messages.empty());
    QCOMPARE(program.modal.codeWindowShowings, 2);
    const QStringList lines = codeLines();
    // No count is typed, so the count from start-up applies: 6 header lines, five empty matches of
    // 7 lines each and the closing [/table] make 42.
    QCOMPARE(lines.size(), 42);
    QCOMPARE(lines.at(1), leagueOpening + liga + headerClosing);
    QCOMPARE(lines.at(2), clan1Opening + clan1 + headerClosing);
    QCOMPARE(lines.at(4), clan2Opening + clan2 + headerClosing);
}

// The generator reads slots 0 to n - 1 only, and every press replaces the
// whole code window text: a shorter table leaves no line of a longer one.
void TestTableCode::slotsFromTheCountOnAreLeftOut()
{
    RunningProgram program;
    typeHeader(QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"));
    typeMatchCount(3);
    kelmtest::enterThreeMatches();
    pressGenerate();
    const QStringList threeMatches = codeLines();
    QCOMPARE(threeMatches.size(), 6 + 9 + 7 + 7 + 1);
    QVERIFY(threeMatches.at(24).contains(QStringLiteral("gustav")));

    typeMatchCount(2);
    pressGenerate();
    QCOMPARE(program.modal.codeWindowShowings, 2);
    // The matches are not typed again: the first 22 lines must come out as before, followed
    // directly by [/table].
    QCOMPARE(codeLines(), threeMatches.mid(0, 6 + 9 + 7) << QStringLiteral("[/table]"));
}

// Splitting the players at commas for the code must not change the stored match.
void TestTableCode::storeKeepsItsCommas()
{
    RunningProgram program;
    typeHeader(QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"));
    typeMatchCount(2);
    enterMatch(1, {false, QStringLiteral("anna,bert"), QStringLiteral("carl,,dora"),
                   QStringLiteral("Nord,Sued"), QStringLiteral("2:1")});
    pressGenerate();
    QCOMPARE(program.modal.codeWindowShowings, 1);
    // Shows that the split did take place, as "bert" starts a line of its own.
    QVERIFY(codeLines().contains(QStringLiteral("bert[/f2][/Verdana][/c][/td]")));

    // Stepping to the second match, which was never filled in, empties the edits; what they show
    // after stepping back therefore comes from the store. enterMatch() counts matches from 1,
    // stepTo() from 0.
    stepTo(Form1->matchnr, 1);
    QCOMPARE(Form1->c1p->text(), QString());
    stepTo(Form1->matchnr, 0);
    QCOMPARE(Form1->c1p->text(), QStringLiteral("anna,bert"));
    QCOMPARE(Form1->c2p->text(), QStringLiteral("carl,,dora"));
    QCOMPARE(Form1->mapse->text(), QStringLiteral("Nord,Sued"));
    QCOMPARE(Form1->nmatches->text(), QStringLiteral("2"));
    QCOMPARE(Form1->liga->text(), QStringLiteral("Wintercup"));
}

// Pasting bypasses the key filter of the count edit, so its text can be
// anything; the count edit itself reports the bad text as soon as it is pasted.
void TestTableCode::countTextThatIsNoNumber_data()
{
    // A reader that stops at the first character that is no digit would take "5a" and "5 " for 5.
    // 4294967297 is 2^32 + 1, which cut to 32 bits would pass as a count of 1.
    QTest::addColumn<QString>("countText");

    QTest::newRow("letters") << "5a";
    QTest::newRow("blank after the digits") << "5 ";
    QTest::newRow("sign without digits") << "-";
    QTest::newRow("beyond 32 bits") << "4294967297";
}

void TestTableCode::countTextThatIsNoNumber()
{
    QFETCH(QString, countText);

    RunningProgram program;
    typeHeader(QStringLiteral("Wintercup"), QStringLiteral("Alpha"), QStringLiteral("Beta"));
    pressGenerate();
    QCOMPARE(program.modal.codeWindowShowings, 1);
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    // Inserting over the selection replaces the old count without key presses.
    Form1->nmatches->selectAll();
    Form1->nmatches->insert(countText);
    QCOMPARE(Form1->nmatches->text(), countText);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Drops the report made on pasting, so that the size checked below counts only the message of
    // the press.
    program.modal.messages.clear();
    pressGenerate();

    QCOMPARE(program.modal.messages.size(), size_t(1));
    QCOMPARE(program.modal.messages.front().caption, applicationTitle);
    QCOMPARE(program.modal.messages.front().text,
             QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(countText));
    QVERIFY(program.modal.messages.front().errorIcon);
    // The code window is not shown again, yet its text has changed: the six header lines are
    // written before the count is read, and the error stops the press ahead of the matches and
    // [/table]. An incomplete header, in contrast, leaves the earlier code alone.
    QCOMPARE(program.modal.codeWindowShowings, 1);
    // clang-format off
    QCOMPARE(Form2->Memo1->text(), QStringLiteral(
        "[table=#000000,100%,0,center][tr]\r\n"
        "[td=#505050,10%,center][b][f2][c=#C0C0C0][Verdana]Wintercup[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,25%,center][b][f2][c=#C0C0C0][Verdana]Alpha[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,5%,center][b][f2][c=#C0C0C0][Verdana]vs[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Beta[/Verdana][/c][/f2][/b][/td]\r\n"
        "[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]Maps[/Verdana][/c][/f2][/b][/td][/tr]\r\n"));
    // clang-format on
    QTRY_COMPARE(QApplication::focusWidget(), Form1->liga);

    // A valid count must make the next press work again and leave nothing of the broken-off table:
    // 6 header lines, 7 for one empty match and [/table] make 14.
    typeMatchCount(1);
    program.modal.messages.clear();
    pressGenerate();
    QVERIFY(program.modal.messages.empty());
    QCOMPARE(program.modal.codeWindowShowings, 2);
    QCOMPARE(codeLines().size(), 14);
}

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code has to
// be included below, after the declaration.
int main(int argc, char *argv[])
{
    return kelmtest::run<TestTableCode>(argc, argv);
}

#include "tst_tablecode.moc"
