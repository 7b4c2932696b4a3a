#include "programdisplay.h"
#include "xdisplay.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTest>

using namespace kelmtest;

// Starts the built program on a display of its own, as a user would: finds
// its windows, types into them through the X server and closes them.
class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsShowsItsWindowAndEndsWhenItIsClosed();
    void staysQuietThroughATypedPreviewAndTableCode();
    void missingBrowserHelperGivesTheErrorBoxAndExitCode1();

private:
    kelmtest::ProgramDisplay m_display;
};

void TestProgram::initTestCase()
{
    QVERIFY2(m_display.start(), "Xvfb cannot be started");
}

// The main window comes up once, centred, with the focus: the window first
// shown stays, rather than vanishing for a new one, which a user would see
// flicker and whose first keys would be lost.
void TestProgram::startsShowsItsWindowAndEndsWhenItIsClosed()
{
    XcbConnection connection = connectTo(m_display.display());
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));
    watchTopLevelWindows(display);

    QProcess program;
    program.setProcessEnvironment(m_display.programEnvironment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle),
                              "the main window did not come up with the focus", startTimeout);
    QCOMPARE(windowGeometry(display, mainWindowTitle), QRect(213, 204, 900, 500));
    QVERIFY(windowGeometry(display, codeWindowTitle).isNull());
    QVERIFY2(!anyWindowUnmapped(display), "a window vanished while the program started");

    QVERIFY2(closeAndWait(display, mainWindowTitle, program), "there is no window to close");
    QVERIFY2(program.state() == QProcess::NotRunning, "the program did not end when its window was closed");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// Everything with the keyboard, from the first key after the start: the
// header goes into "Liga", "Clan 1" and "Clan 2" (the keys reach "Liga" only
// if the main window has the focus once it is up), "Tabellencode generieren"
// shows the code window, "Fenster Schließen" closes it, "Vorschau generieren"
// writes the preview file and shows the page. Nothing reaches the terminal.
void TestProgram::staysQuietThroughATypedPreviewAndTableCode()
{
    const QString previewFile
        = QFileInfo(QStringLiteral(KELM_PROGRAM)).absolutePath() + QStringLiteral("/tmpcd.tmp");
    QFile::remove(previewFile);

    QProcess program;
    program.setProcessEnvironment(m_display.programEnvironment());
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    XcbConnection connection = connectTo(m_display.display());
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));

    QTRY_VERIFY_WITH_TIMEOUT(!windowGeometry(display, mainWindowTitle).isNull(), startTimeout);
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle),
                              "the main window did not get the keyboard focus", stepTimeout);
    QVERIFY2(typeHeaderAndGenerateTableCode(display, "liga7", "wolf", "falke"), keyMissing);
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, codeWindowTitle),
                              "the code window did not come up with the focus", stepTimeout);
    // From the text area to "Fenster Schließen".
    QVERIFY2(pressKey(display, tabKey), keyMissing);
    QVERIFY2(pressKey(display, spaceKey), keyMissing);
    QTRY_VERIFY_WITH_TIMEOUT(windowGeometry(display, codeWindowTitle).isNull(), stepTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle), stepTimeout);

    // The layout is scaled like the window where the font is not 13 pixels
    // high.
    const QRect window = windowGeometry(display, mainWindowTitle);
    const double scale = window.width() / 900.0;
    const QRect previewButton(window.x() + int(400 * scale), window.y() + int(456 * scale), int(497 * scale),
                              int(41 * scale));

    // The table code generator left the focus in "Liga"; from there through
    // the header, the match editors, "Tabellencode generieren" and the
    // browser view to "Vorschau generieren". The page in the view is offered
    // a Tab first and hands it back only once it has found no link of its
    // own to go to, so the button is pressed once it shows the focus, as a
    // user sees it; a key pressed before would still go to the page.
    QVERIFY2(pressKeys(display, tabKey, 11), keyMissing);
    const QByteArray previewButtonUnfocused = screenPixels(display, previewButton);
    QVERIFY2(pressKey(display, tabKey), keyMissing);
    QTRY_VERIFY2_WITH_TIMEOUT(screenPixels(display, previewButton) != previewButtonUnfocused,
                              "\"Vorschau generieren\" did not show the focus", stepTimeout);
    QVERIFY2(pressKey(display, spaceKey), keyMissing);
    QTRY_VERIFY_WITH_TIMEOUT(fileContent(previewFile).contains("<b>liga7</b>"), stepTimeout);
    const QByteArray preview = fileContent(previewFile);
    QVERIFY(preview.contains("<b>wolf</b>"));
    QVERIFY(preview.contains("<b>falke</b>"));

    // The page's header row, bold black letters, in the top of the view.
    const QRect pageHeader(window.x() + int(410 * scale), window.y() + int(32 * scale), int(479 * scale),
                           int(40 * scale));
    QTRY_VERIFY_WITH_TIMEOUT(darkPixels(display, pageHeader) > 100, stepTimeout);

    QVERIFY2(closeAndWait(display, mainWindowTitle, program), "there is no window to close");
    QVERIFY2(program.state() == QProcess::NotRunning, "the program did not end when its window was closed");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
}

// The browser component cannot start without its helper program: the error
// box comes up before any main window, one line on the terminal names the
// cause, and the program ends with exit code 1 once the box is closed.
void TestProgram::missingBrowserHelperGivesTheErrorBoxAndExitCode1()
{
    QProcess program;
    QProcessEnvironment environment = m_display.programEnvironment();
    environment.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"), QStringLiteral("/nonexistent/helper"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    XcbConnection connection = connectTo(m_display.display());
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));

    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, boxTitle), "no error box came up with the focus",
                              startTimeout);
    QVERIFY(viewableWindow(display, mainWindowTitle) == XCB_WINDOW_NONE);
    QCOMPARE(program.state(), QProcess::Running);

    // Without the browser component loaded the program may have ended
    // already while the key was being typed.
    QVERIFY2(pressKey(display, returnKey), keyMissing);
    QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(stepTimeout));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             QStringLiteral("Das Hilfsprogramm der Browser-Komponente fehlt: /nonexistent/helper\n"));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
}

QTEST_GUILESS_MAIN(TestProgram)

#include "tst_program.moc"
