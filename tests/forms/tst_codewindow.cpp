/*
 * Checks the code window's text at three places: as the program reads it back, with CR LF, as it
 * is shown, with single line breaks, and as it reaches the clipboard. Tests that need the window
 * open store a callback in onCodeWindow before they call showModal, because showModal returns only
 * after the window has closed. The callback sends keys and clicks and keeps what it sees in local
 * variables, which the test compares afterwards. Form2 is a global, so the Forms or RunningProgram
 * object comes first in a test and has to outlive the last use of Form2.
 */
#include "forms.h"
#include "testapplication.h"
#include "textarea.h"
#include "udcode.h"
#include "umain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

using kelmtest::Forms;
using kelmtest::ModalWindows;
using kelmtest::RunningProgram;
using kelmtest::selectedInTextArea;
using kelmtest::selectInTextArea;
using kelmtest::shownInTextArea;

// The code window as the table code generator uses it: emptied, filled line
// by line while hidden, shown modally, selected and copied by the user.
class TestCodeWindow : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void longLinesWrapWithoutScrollBars();
    void appendedLinesEndInCrLf();
    void selectAllTakesTheFinalLineEnd();
    void copyPutsCrLfOnTheClipboard();
    // Qt Test pairs the two slots by name: it calls the one ending in _data first and then runs
    // the other once per row. Renaming one without the other loses the rows.
    void copiesTheTextAsAppended_data();
    void copiesTheTextAsAppended();
    void typingChangesNothing();
    void focusAfterClosing_data();
    void focusAfterClosing();
    void escapeClosesNothing();
    void tabLeavesTheTextArea();
    void selectionShowsOnlyWithTheFocus();
};

void TestCodeWindow::layout()
{
    Forms forms;
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Tabellencode"));
    QCOMPARE(Form2->size(), QSize(589, 348));
    QVERIFY(!Form2->isVisible());

    QCOMPARE(Form2->SpeedButton1->geometry(), QRect(2, 280, 175, 17));
    QCOMPARE(Form2->Memo1->geometry(), QRect(2, 8, 585, 265));
    QCOMPARE(Form2->Button1->geometry(), QRect(2, 304, 583, 41));
    QCOMPARE(Form2->SpeedButton1->text(), QStringLiteral("Alles markieren"));
    QCOMPARE(Form2->Button1->text(), QStringLiteral("Fenster Schließen"));
    // Without a focus policy the button leaves the focus where it is when clicked. The focus and
    // selection tests below depend on that.
    QCOMPARE(Form2->SpeedButton1->focusPolicy(), Qt::NoFocus);
    // Read-only is asked of the accessible interface, so this checks what a screen reader is told.
    QVERIFY(QAccessible::queryAccessibleInterface(Form2->Memo1)->state().readOnly);
    QVERIFY(Form2->Memo1->text().isEmpty());
}

// A line wider than the text area goes on in the next row, and no scroll bar
// shows.
void TestCodeWindow::longLinesWrapWithoutScrollBars()
{
    Forms forms;
    Form2->show();
    // One piece has 50 characters, so the line has 200, more than a row of the 585 pixel wide text
    // area holds.
    const QString words = QStringLiteral("[td=#505050,30%,center][b][f2][c=#C0C0C0][Verdana]").repeated(4);
    Form2->Memo1->appendLine(words);
    int rowStart = -1;
    int rowEnd = -1;
    // Asks for the displayed row around position 0. A row end below 200 shows that the line was
    // wrapped; an unwrapped line would give a row reaching to its end.
    kelmtest::textAreaText(Form2->Memo1)->textAtOffset(0, QAccessible::LineBoundary, &rowStart, &rowEnd);
    QCOMPARE(rowStart, 0);
    QVERIFY2(rowEnd > 0 && rowEnd < words.size(), qPrintable(QString::number(rowEnd)));
    for (const QScrollBar *bar : Form2->Memo1->findChildren<QScrollBar *>())
        QVERIFY(!bar->isVisible());
    Form2->hide();
}

// Appending adds one CR LF after the given text and leaves a CR LF inside it alone. The four calls
// here thus give five line ends: one call holds two lines, and the null string gives an empty
// line.
void TestCodeWindow::appendedLinesEndInCrLf()
{
    Forms forms;
    toolkit::Memo *memo = Form2->Memo1;
    memo->appendLine(QStringLiteral("[tr]"));
    memo->appendLine(QStringLiteral("anna\r\nbert"));
    memo->appendLine(QString());
    memo->appendLine(QStringLiteral("[/tr]"));
    QCOMPARE(memo->text(), QStringLiteral("[tr]\r\nanna\r\nbert\r\n\r\n[/tr]\r\n"));
    QCOMPARE(shownInTextArea(memo), QStringLiteral("[tr]\nanna\nbert\n\n[/tr]\n"));

    // Clearing has to remove the last line end too; otherwise the text appended next would start
    // below an empty line.
    memo->clear();
    QCOMPARE(memo->text(), QString());
    QCOMPARE(shownInTextArea(memo), QString());
    memo->appendLine(QStringLiteral("neu"));
    QCOMPARE(memo->text(), QStringLiteral("neu\r\n"));
}

void TestCodeWindow::selectAllTakesTheFinalLineEnd()
{
    RunningProgram program;
    Form2->Memo1->appendLine(QStringLiteral("eins"));
    Form2->Memo1->appendLine(QStringLiteral("zwei"));

    QString selected;
    QWidget *focusAfterSelecting = nullptr;
    program.modal.onCodeWindow = [&](QWidget *window) {
        // The focus is only known once the window is active. QVERIFY returns from the callback
        // alone, not from the test, which is why currentTestFailed is asked after showModal.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::mouseClick(Form2->SpeedButton1, Qt::LeftButton);
        selected = selectedInTextArea(Form2->Memo1);
        focusAfterSelecting = QApplication::focusWidget();
    };
    Form2->showModal();
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(program.modal.codeWindowShowings, 1);
    // The selection runs past the last letter and takes in the final line break, so a copy ends
    // with a complete line.
    QCOMPARE(selected, QStringLiteral("eins\nzwei\n"));
    QCOMPARE(focusAfterSelecting, Form2->Memo1);
    QVERIFY(!Form2->isVisible());
}

void TestCodeWindow::copyPutsCrLfOnTheClipboard()
{
    Forms forms;
    Form2->Memo1->appendLine(QStringLiteral("[td]anna\r\nbert[/td]"));
    Form2->Memo1->appendLine(QStringLiteral("[/table]"));

    ModalWindows modal;
    modal.onCodeWindow = [&](QWidget *) {
        // An emptied clipboard keeps text left by an earlier copy from passing for the result.
        QApplication::clipboard()->clear();
        // The handler is called directly and the key is sent straight to the text area, so this
        // test need not wait for the window to become active.
        Form2->SpeedButton1Click(Form2->SpeedButton1);
        QTest::keyClick(Form2->Memo1, Qt::Key_C, Qt::ControlModifier);
    };
    Form2->showModal();

    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("[td]anna\r\nbert[/td]\r\n[/table]\r\n"));
}

void TestCodeWindow::copiesTheTextAsAppended_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("copied");

    // Positions count the characters shown, where a CR LF is one line break.
    QTest::newRow("no-break space, all") << QStringList{QStringLiteral("a\u00A0b"), QStringLiteral("c")} << 0
                                         << 6 << QStringLiteral("a\u00A0b\r\nc\r\n");
    // Shown as x, break, y, break, z, break: positions 2 to 5 hold y, a break and z, and the break
    // comes back as CR LF.
    QTest::newRow("across a CR LF inside a line")
        << QStringList{QStringLiteral("x\r\ny"), QStringLiteral("z")} << 2 << 5 << QStringLiteral("y\r\nz");
    // A CR without LF is kept as it is; only the end of an appended line and a CR LF in the text
    // are copied as CR LF.
    QTest::newRow("lone CR") << QStringList{QStringLiteral("a\rb")} << 0 << 3 << QStringLiteral("a\rb");
    QTest::newRow("lone LF and paragraph separator")
        << QStringList{QStringLiteral("a\u2029b\nc")} << 0 << 5 << QStringLiteral("a\u2029b\nc");
    QTest::newRow("line separator up to a line end")
        << QStringList{QStringLiteral("a\u2028b"), QStringLiteral("c")} << 1 << 4
        << QStringLiteral("\u2028b\r\n");
    QTest::newRow("the document's frame characters")
        << QStringList{QStringLiteral("\uFDD0x\uFDD1")} << 0 << 4 << QStringLiteral("\uFDD0x\uFDD1\r\n");
    // The break after anna is position 8, so bert starts at 9. The 13 positions up to 22 are bert,
    // [/td], the line end and the first three characters of [/table].
    QTest::newRow("after a comma's line break")
        << QStringList{QStringLiteral("[td]anna\r\nbert[/td]"), QStringLiteral("[/table]")} << 9 << 22
        << QStringLiteral("bert[/td]\r\n[/t");
    // The document shows a very long line in shorter paragraphs, broken after
    // a blank where there is one; the breaks are no part of the text.
    const QString words = QString(600, QLatin1Char('a')) + QLatin1Char(' ') + QString(900, QLatin1Char('b'));
    // The letters a fill positions 0 to 599, the blank is 600 and the shown break 601. The six
    // positions from 598 therefore copy only five characters.
    QTest::newRow("across a shown break after a blank")
        << QStringList{words} << 598 << 604 << QStringLiteral("aa bb");
    const QString letters(2500, QLatin1Char('x'));
    // Three positions give two letters, since one of them is the shown break.
    QTest::newRow("across a shown break in a word")
        << QStringList{letters} << 999 << 1002 << QStringLiteral("xx");
    // 2503 positions are 2500 letters, two shown breaks and the line end; only the line end is
    // copied.
    QTest::newRow("all of a very long line")
        << QStringList{letters} << 0 << 2503 << letters + QStringLiteral("\r\n");
}

// What the user copies is the text as appended, whatever characters the
// document on screen would take for breaks of its own.
void TestCodeWindow::copiesTheTextAsAppended()
{
    QFETCH(QStringList, lines);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, copied);

    Forms forms;
    toolkit::Memo *memo = Form2->Memo1;
    memo->appendLines(lines);
    // The list comes back with the same items, so an item containing CR LF is not split into two.
    QCOMPARE(memo->lines(), lines);
    selectInTextArea(memo, selectionStart, selectionEnd);
    QApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TestCodeWindow::typingChangesNothing()
{
    Forms forms;
    Form2->Memo1->appendLine(QStringLiteral("fest"));
    ModalWindows modal;
    modal.onCodeWindow = [&](QWidget *) {
        QTest::keyClicks(Form2->Memo1, QStringLiteral("xy"));
        QTest::keyClick(Form2->Memo1, Qt::Key_Backspace);
        QTest::keyClick(Form2->Memo1, Qt::Key_Delete);
        QTest::keyClick(Form2->Memo1, Qt::Key_Return);
    };
    Form2->showModal();
    // The line end still being there shows that Backspace took nothing away and Return added
    // nothing.
    QCOMPARE(Form2->Memo1->text(), QStringLiteral("fest\r\n"));
}

void TestCodeWindow::focusAfterClosing_data()
{
    QTest::addColumn<bool>("byCloseButton");
    QTest::addColumn<QString>("focusedBeforeClosing");
    QTest::addColumn<QString>("focusAtNextShowing");

    // clang-format off
    QTest::newRow("Fenster Schließen") << true << "Button1" << "Memo1";
    // The window keeps its focused control when closed by its title bar, whereas its own button
    // sends the focus back to the text area. The rows name controls by object name, which
    // findChild looks up.
    QTest::newRow("title bar, text area focused") << false << "Memo1" << "Memo1";
    QTest::newRow("title bar, button focused") << false << "Button1" << "Button1";
    // clang-format on
}

void TestCodeWindow::focusAfterClosing()
{
    QFETCH(bool, byCloseButton);
    QFETCH(QString, focusedBeforeClosing);
    QFETCH(QString, focusAtNextShowing);

    RunningProgram program;
    QString focusAtFirstShowing;
    program.modal.onCodeWindow = [&](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        focusAtFirstShowing = QApplication::focusWidget()->objectName();
        // Sets the focus to a known control first, because the focus at closing is what decides
        // the focus at the next showing.
        window->findChild<QWidget *>(focusedBeforeClosing)->setFocus();
        if (byCloseButton)
            QTest::keyClick(Form2->Button1, Qt::Key_Return);
        else
            window->close();
    };
    Form2->showModal();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(focusAtFirstShowing, QStringLiteral("Memo1"));

    QString focusAtSecondShowing;
    // Replaces the first callback. The same Form2 is shown again, so state left by the first
    // closing is what this one sees.
    program.modal.onCodeWindow = [&](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        focusAtSecondShowing = QApplication::focusWidget()->objectName();
    };
    Form2->showModal();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(focusAtSecondShowing, focusAtNextShowing);
    QCOMPARE(program.modal.codeWindowShowings, 2);
}

void TestCodeWindow::escapeClosesNothing()
{
    Forms forms;
    ModalWindows modal;
    // Starts as false so that the test also fails if the callback does not run.
    bool visibleAfterEscape = false;
    modal.onCodeWindow = [&](QWidget *window) {
        // A key a control does not use goes on to its window, so Escape is tried from both
        // controls that can hold the focus.
        QTest::keyClick(Form2->Memo1, Qt::Key_Escape);
        QTest::keyClick(Form2->Button1, Qt::Key_Escape);
        visibleAfterEscape = window->isVisible();
    };
    Form2->showModal();
    QVERIFY(visibleAfterEscape);
}

void TestCodeWindow::tabLeavesTheTextArea()
{
    RunningProgram program;
    Form2->Memo1->appendLine(QStringLiteral("eins"));
    QString afterTab;
    QString selectionAfterTabBack;
    program.modal.onCodeWindow = [&](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        Form2->Memo1->setFocus();
        QTest::keyClick(Form2->Memo1, Qt::Key_Tab);
        afterTab = QApplication::focusWidget()->objectName();
        // Selects the text while Button1 keeps the focus; the Tab that follows then leads back to
        // the text area, and the selection has to survive that.
        QTest::mouseClick(Form2->SpeedButton1, Qt::LeftButton);
        QTest::keyClick(Form2->Button1, Qt::Key_Tab);
        selectionAfterTabBack = selectedInTextArea(Form2->Memo1);
    };
    Form2->showModal();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(afterTab, QStringLiteral("Button1"));
    QCOMPARE(selectionAfterTabBack, QStringLiteral("eins\n"));
    // The unchanged text shows that Tab moved the focus and was not inserted.
    QCOMPARE(Form2->Memo1->text(), QStringLiteral("eins\r\n"));
}

void TestCodeWindow::selectionShowsOnlyWithTheFocus()
{
    RunningProgram program;
    Form2->Memo1->appendLine(QStringLiteral("[table=#000000,100%,0,center][tr]"));
    const QColor highlight = Form2->Memo1->palette().color(QPalette::Active, QPalette::Highlight);
    // Draws the text area and looks for one pixel of exactly the highlight colour. The colour
    // comes from the active palette group, as the window is active when this is called.
    const auto showsHighlight = [&] {
        const QImage drawn = Form2->Memo1->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixelColor(x, y) == highlight)
                    return true;
            }
        }
        return false;
    };

    // Both start as the opposite of what is expected, so a callback that stops early cannot pass.
    bool shownWithoutFocus = true;
    bool shownWithFocus = false;
    program.modal.onCodeWindow = [&](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        Form2->Button1->setFocus();
        QTest::mouseClick(Form2->SpeedButton1, Qt::LeftButton);
        shownWithoutFocus = showsHighlight();
        QTest::keyClick(Form2->Button1, Qt::Key_Tab);
        shownWithFocus = showsHighlight();
    };
    Form2->showModal();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!shownWithoutFocus);
    QVERIFY(shownWithFocus);
}

int main(int argc, char *argv[])
{
    return kelmtest::run<TestCodeWindow>(argc, argv);
}

#include "tst_codewindow.moc"
