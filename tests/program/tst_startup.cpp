#include "programdisplay.h"
#include "programrun.h"
#include "xdisplay.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace kelmtest;

// The program's start as a user meets it on a display of its own: the main
// window comes up before the browser component is loaded, takes what the
// user does at once, and a browser component that fails only then ends the
// program honestly.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysAndAPreviewAtOnceReachTheWindow();
    void openGlOnlyWhereTheUserChoseIt_data();
    void openGlOnlyWhereTheUserChoseIt();
    void browserModuleThatCannotBeLoadedGivesTheErrorBoxAndExitCode1_data();
    void browserModuleThatCannotBeLoadedGivesTheErrorBoxAndExitCode1();

private:
    kelmtest::ProgramDisplay m_display;
};

namespace {

// Waits, without pausing between looks, until the main window has the
// keyboard focus: the user's first key comes at once.
bool waitForKeyboardFocus(xcb_connection_t *display)
{
    QElapsedTimer timer;
    timer.start();
    while (!hasKeyboardFocus(display, mainWindowTitle)) {
        if (timer.elapsed() > startTimeout)
            return false;
        QThread::usleep(200);
    }
    return true;
}

// Types the league "liga7" into the main window and presses "Vorschau
// generieren" at once, and gives where the page's header row, bold black
// letters in the top of the view, is to show; a null rectangle if a key is
// missing.
QRect typeLeagueAndPreview(xcb_connection_t *display)
{
    const QRect window = windowGeometry(display, mainWindowTitle);
    const double scale = window.width() / 900.0;
    if (!typeTextAtOnce(display, "liga7"))
        return QRect();
    clickAt(display, QPoint(window.x() + int(648 * scale), window.y() + int(476 * scale)));
    return QRect(window.x() + int(410 * scale), window.y() + int(32 * scale), int(479 * scale),
                 int(40 * scale));
}

} // namespace

void TestStartup::initTestCase()
{
    QVERIFY2(m_display.start(), "Xvfb cannot be started");
}

// The user types the league and presses "Vorschau generieren" the moment the
// window has the focus, before the browser component has started: the keys
// land in "Liga", the preview file holds them, the view shows the table, the
// window stays the one first shown, and nothing reaches the terminal, even
// with logging rules that ask for Qt WebEngine's report of its start.
void TestStartup::keysAndAPreviewAtOnceReachTheWindow()
{
    const QString previewFile
        = QFileInfo(QStringLiteral(KELM_PROGRAM)).absolutePath() + QStringLiteral("/tmpcd.tmp");
    QFile::remove(previewFile);

    ProgramRun run(m_display.display());
    xcb_connection_t *display = run.display();
    watchTopLevelWindows(display);

    QProcessEnvironment environment = m_display.programEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.webenginecontext.info=true"));
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), environment));

    QVERIFY2(waitForKeyboardFocus(display), "the main window did not come up with the focus");
    const QRect pageHeader = typeLeagueAndPreview(display);
    QVERIFY2(!pageHeader.isNull(), keyMissing);

    QTRY_VERIFY_WITH_TIMEOUT(fileContent(previewFile).contains("<b>liga7</b>"), startTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(darkPixels(display, pageHeader) > 100, stepTimeout);
    QVERIFY2(!anyWindowUnmapped(display), "a window vanished while the program started");

    QVERIFY2(run.closeMainWindow(), "there is no window to close");
    QProcess &program = run.process();
    QVERIFY2(program.state() == QProcess::NotRunning, "the program did not end when its window was closed");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
}

void TestStartup::openGlOnlyWhereTheUserChoseIt_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("integration");
    QTest::addColumn<bool>("openGlLoaded");
    QTest::newRow("nothing chosen") << false << QString() << false;
    QTest::newRow("GLX chosen") << true << QStringLiteral("xcb_glx") << true;
    QTest::newRow("Qt's choice") << true << QString() << true;
}

// Nothing of the program draws with OpenGL, so unless the user chose how Qt
// is to reach OpenGL on the display (QT_XCB_GL_INTEGRATION, empty for Qt's
// own choice) Qt loads none of its ways there, nor an OpenGL driver, also
// once the view has started and shown a page. Either way the view draws its
// page and the terminal stays quiet.
void TestStartup::openGlOnlyWhereTheUserChoseIt()
{
    QFETCH(bool, chosen);
    QFETCH(QString, integration);
    QFETCH(bool, openGlLoaded);

    ProgramRun run(m_display.display());
    xcb_connection_t *display = run.display();
    QProcessEnvironment environment = m_display.programEnvironment();
    environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    if (chosen)
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), integration);
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), environment));
    QProcess &program = run.process();

    QVERIFY2(waitForKeyboardFocus(display), "the main window did not come up with the focus");
    const QRect pageHeader = typeLeagueAndPreview(display);
    QVERIFY2(!pageHeader.isNull(), keyMissing);
    QTRY_VERIFY_WITH_TIMEOUT(darkPixels(display, pageHeader) > 100, startTimeout);

    const QByteArray libraries = fileContent(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    QCOMPARE(libraries.contains("xcbglintegrations"), openGlLoaded);
    QCOMPARE(libraries.contains("_dri.so"), openGlLoaded);

    QVERIFY2(run.closeMainWindow(), "there is no window to close");
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
}

void TestStartup::browserModuleThatCannotBeLoadedGivesTheErrorBoxAndExitCode1_data()
{
    QTest::addColumn<QByteArray>("moduleContent");
    QTest::addColumn<bool>("moduleThere");
    QTest::newRow("module missing") << QByteArray() << false;
    QTest::newRow("module no library") << QByteArray("kein Modul") << true;
}

// A copy of the program whose browser module is missing or broken: the main
// window comes up, then the error box; one line on the terminal names the
// cause, and the program ends with exit code 1 once the box is closed.
void TestStartup::browserModuleThatCannotBeLoadedGivesTheErrorBoxAndExitCode1()
{
    QFETCH(QByteArray, moduleContent);
    QFETCH(bool, moduleThere);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // Laid out as installed: the module in its folder relative to the program's.
    QVERIFY(QDir(directory.path()).mkpath(QStringLiteral("bin/" KELM_BROWSER_MODULE_FOLDER)));
    const QString programCopy = directory.filePath(QStringLiteral("bin/kelm_ttool"));
    QVERIFY(QFile::copy(QStringLiteral(KELM_PROGRAM), programCopy));
    const QString moduleFile
        = directory.filePath(QStringLiteral("bin/" KELM_BROWSER_MODULE_FOLDER "/kelm_browser.so"));
    if (moduleThere) {
        QFile module(moduleFile);
        QVERIFY(module.open(QIODevice::WriteOnly));
        module.write(moduleContent);
    }

    ProgramRun run(m_display.display());
    xcb_connection_t *display = run.display();
    QVERIFY(run.start(programCopy, m_display.programEnvironment()));
    QProcess &program = run.process();

    QTRY_VERIFY2_WITH_TIMEOUT(viewableWindow(display, mainWindowTitle) != XCB_WINDOW_NONE,
                              "the main window did not come up", startTimeout);
    QVERIFY2(run.waitForFocus(boxTitle, startTimeout), "no error box came up with the focus");
    QCOMPARE(program.state(), QProcess::Running);

    QVERIFY2(pressKey(display, returnKey), keyMissing);
    QVERIFY2(run.waitForEnd(stepTimeout), "the program did not end when the box was closed");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString terminal = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(terminal.startsWith(
                 QStringLiteral("Das Modul der Browser-Komponente kann nicht geladen werden: ") + moduleFile),
             qPrintable(terminal));
    QCOMPARE(terminal.count(QLatin1Char('\n')), 1);
}

QTEST_GUILESS_MAIN(TestStartup)

#include "tst_startup.moc"
