#include "programdisplay.h"
#include "programrun.h"
#include "xdisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace kelmtest;

// A session on the built program as a user has it, on a display of its own:
// what it leaves on the disk, and how it takes limits on the file size and on
// the address space.
class TestProgramSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sessionWritesNothingButThePreviewFile();
    void sessionWithoutABusStartsNoBus();
    void previewBeyondTheFileSizeLimitGivesTheErrorBoxAndTheProgramGoesOn();
    void addressSpaceLimitGivesTheErrorBoxAndExitCode1_data();
    void addressSpaceLimitGivesTheErrorBoxAndExitCode1();
    void previewIsShownUnderTheAddressSpaceThePreviewNeeds();

private:
    kelmtest::ProgramDisplay m_display;
};

namespace {

// The middle of "Vorschau generieren", scaled with the window where the font
// is not 13 pixels high.
QPoint previewButton(xcb_connection_t *connection)
{
    const QRect window = windowGeometry(connection, mainWindowTitle);
    const double scale = window.width() / 900.0;
    return window.topLeft() + QPoint(int((400 + 497 / 2) * scale), int((456 + 41 / 2) * scale));
}

// Where the page's header row, bold black letters, shows in the top of the
// view.
QRect pageHeader(xcb_connection_t *connection)
{
    const QRect window = windowGeometry(connection, mainWindowTitle);
    const double scale = window.width() / 900.0;
    return QRect(window.x() + int(410 * scale), window.y() + int(32 * scale), int(479 * scale),
                 int(40 * scale));
}

// Every file and folder below a folder, by its path relative to it.
QStringList contentOf(const QString &folder)
{
    QStringList entries;
    QDirIterator iterator(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
    while (iterator.hasNext())
        entries.append(QDir(folder).relativeFilePath(iterator.next()));
    entries.sort();
    return entries;
}

} // namespace

void TestProgramSession::initTestCase()
{
    QVERIFY2(m_display.start(), "Xvfb cannot be started");
}

// A user with a fresh home folder and a fresh temporary folder runs the
// program from a folder of its own: the table code with the code window, two
// previews and a message box. The home folder and the temporary folder are
// left empty, the program's folder holds the program and the preview file,
// and the module's folder the browser module.
void TestProgramSession::sessionWritesNothingButThePreviewFile()
{
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString home = place.filePath(QStringLiteral("home"));
    const QString temporary = place.filePath(QStringLiteral("tmp"));
    const QString folder = place.filePath(QStringLiteral("programm/bin"));
    for (const QString &path : {home, temporary, folder})
        QVERIFY(QDir().mkpath(path));
    // The browser view comes from the module in its folder relative to the
    // program's, as installed.
    const QString moduleFolder = QDir::cleanPath(folder + QStringLiteral("/" KELM_BROWSER_MODULE_FOLDER));
    QVERIFY(QDir().mkpath(moduleFolder));
    const QString programFile = folder + QStringLiteral("/kelm_ttool");
    QVERIFY(QFile::copy(QStringLiteral(KELM_PROGRAM), programFile));
    QVERIFY(
        QFile::copy(QStringLiteral(KELM_BROWSER_MODULE), moduleFolder + QStringLiteral("/kelm_browser.so")));

    QProcessEnvironment environment = m_display.programEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // Where a desktop session puts them, so that a library that asks for
    // them rather than for the home folder writes below it too.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    // Nor has the session a runtime directory, as over ssh: the program's
    // own goes into the temporary folder for the run.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    ProgramRun run(m_display.display());
    QVERIFY(run.start(programFile, environment));
    QVERIFY2(run.waitForFocus(mainWindowTitle, startTimeout),
             "the main window did not come up with the focus");
    xcb_connection_t *display = run.display();

    QVERIFY2(typeHeaderAndGenerateTableCode(display, "liga7", "wolf", "falke"), keyMissing);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboardFocus(display, codeWindowTitle), stepTimeout);
    // "Fenster Schließen".
    pressKey(display, tabKey);
    pressKey(display, spaceKey);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle), stepTimeout);

    const QString previewFile = folder + QStringLiteral("/tmpcd.tmp");
    clickAt(display, previewButton(display));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(previewFile), stepTimeout);
    const QRect header = pageHeader(display);
    QTRY_VERIFY_WITH_TIMEOUT(darkPixels(display, header) > 100, stepTimeout);
    const QByteArray firstPage = screenPixels(display, header);

    // "Liga" has the focus again: emptied, the table code says the header
    // is incomplete.
    pressKeys(display, backspaceKey, 5);
    pressKeys(display, tabKey, 10);
    pressKey(display, spaceKey);
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, boxTitle), "no message box came up", stepTimeout);
    pressKey(display, returnKey);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle), stepTimeout);
    // The second preview is written without the league and shown: what the
    // view writes for a page it shows it has written by then.
    clickAt(display, previewButton(display));
    QTRY_VERIFY_WITH_TIMEOUT(!fileContent(previewFile).contains("<b>liga7</b>"), stepTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(screenPixels(display, header) != firstPage, stepTimeout);

    QVERIFY2(run.closeMainWindow(), "there is no window to close");
    QCOMPARE(run.process().state(), QProcess::NotRunning);
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(contentOf(home), QStringList());
    QCOMPARE(contentOf(temporary), QStringList());
    QCOMPARE(contentOf(folder), (QStringList{QStringLiteral("kelm_ttool"), QStringLiteral("tmpcd.tmp")}));
    QCOMPARE(contentOf(moduleFolder), QStringList{QStringLiteral("kelm_browser.so")});
}

// A session without a D-Bus session bus, as over ssh, with dbus-launch on the
// PATH: through a whole run with a preview, nothing starts a bus for the
// program, which would write below the home folder and stay after it.
void TestProgramSession::sessionWithoutABusStartsNoBus()
{
    QTemporaryDir tools;
    QVERIFY(tools.isValid());
    const QString started = tools.filePath(QStringLiteral("dbus-launch started"));
    QFile launcher(tools.filePath(QStringLiteral("dbus-launch")));
    QVERIFY(launcher.open(QIODevice::WriteOnly));
    launcher.write("#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(started) + "'\nexit 1\n");
    launcher.close();
    QVERIFY(launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QProcessEnvironment environment = m_display.programEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("PATH"),
                       tools.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    ProgramRun run(m_display.display());
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), environment));
    QVERIFY2(run.waitForFocus(mainWindowTitle, startTimeout),
             "the main window did not come up with the focus");
    xcb_connection_t *display = run.display();
    const QString previewFile
        = QFileInfo(QStringLiteral(KELM_PROGRAM)).absolutePath() + QStringLiteral("/tmpcd.tmp");
    QFile::remove(previewFile);
    clickAt(display, previewButton(display));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(previewFile), stepTimeout);
    // The page is drawn: the browser component has started all it needs for
    // a page, a bus among it if it asked for one.
    QTRY_VERIFY_WITH_TIMEOUT(darkPixels(display, pageHeader(display)) > 100, stepTimeout);

    QVERIFY2(run.closeMainWindow(), "there is no window to close");
    QCOMPARE(run.process().exitCode(), 0);
    QVERIFY2(!QFileInfo::exists(started), qPrintable(QString::fromLocal8Bit(fileContent(started))));
}

// The limit is set on the running program from outside, as with prlimit: the
// preview that would write beyond it gives the write error, the file keeps
// what could be written, and the program goes on.
void TestProgramSession::previewBeyondTheFileSizeLimitGivesTheErrorBoxAndTheProgramGoesOn()
{
    const QString previewFile
        = QFileInfo(QStringLiteral(KELM_PROGRAM)).absolutePath() + QStringLiteral("/tmpcd.tmp");
    QFile::remove(previewFile);

    ProgramRun run(m_display.display());
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), m_display.programEnvironment()));
    QVERIFY2(run.waitForFocus(mainWindowTitle, startTimeout),
             "the main window did not come up with the focus");
    xcb_connection_t *display = run.display();
    QProcess &program = run.process();

    rlimit fileSize;
    QCOMPARE(prlimit(pid_t(program.processId()), RLIMIT_FSIZE, nullptr, &fileSize), 0);
    fileSize.rlim_cur = 100;
    QCOMPARE(prlimit(pid_t(program.processId()), RLIMIT_FSIZE, &fileSize, nullptr), 0);

    typeText(display, "liga7");
    clickAt(display, previewButton(display));
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, boxTitle), "no error box came up", stepTimeout);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(QFileInfo(previewFile).size(), 100);

    pressKey(display, returnKey);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle), stepTimeout);
    // What was typed is still there: "Liga" gets more.
    typeText(display, "x");
    fileSize.rlim_cur = fileSize.rlim_max;
    QCOMPARE(prlimit(pid_t(program.processId()), RLIMIT_FSIZE, &fileSize, nullptr), 0);
    clickAt(display, previewButton(display));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(previewFile).size() > 100, stepTimeout);
    QFile preview(previewFile);
    QVERIFY(preview.open(QIODevice::ReadOnly));
    QVERIFY(preview.readAll().contains("<b>liga7x</b>"));

    QVERIFY2(run.closeMainWindow(), "there is no window to close");
    QCOMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestProgramSession::addressSpaceLimitGivesTheErrorBoxAndExitCode1_data()
{
    QTest::addColumn<int>("megabytes");

    // Below 4 GiB Chromium would not start, and below 41 GiB no page's
    // renderer; the program asks for 48 GiB.
    for (const int megabytes : {500, 1024, 2048, 3072, 4096, 16384, 40960, 48128})
        QTest::addRow("%d MiB", megabytes) << megabytes;
}

// Started under a limit on its address space, as by prlimit --as, that leaves
// the browser component too little to start or to show a page: the error box comes up before
// any main window, one line names the cause, and the program ends with exit
// code 1 once the box is closed, rather than being ended by a signal.
void TestProgramSession::addressSpaceLimitGivesTheErrorBoxAndExitCode1()
{
    QFETCH(int, megabytes);

    ProgramRun run(m_display.display());
    QProcess &program = run.process();
    program.setChildProcessModifier([megabytes] {
        const rlimit addressSpace = {rlim_t(megabytes) << 20, rlim_t(megabytes) << 20};
        setrlimit(RLIMIT_AS, &addressSpace);
    });
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), m_display.programEnvironment()));
    xcb_connection_t *display = run.display();
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, boxTitle) || program.state() != QProcess::Running,
                              "no error box came up", startTimeout);
    QVERIFY2(program.state() == QProcess::Running, "the program ended without a box");
    QVERIFY(viewableWindow(display, mainWindowTitle) == XCB_WINDOW_NONE);

    // The box may take the focus before it takes keys.
    QVERIFY2(run.pressUntilEnd(returnKey, stepTimeout), "the program did not end when the box was closed");
    QCOMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(program.readAllStandardError().contains(
        QStringLiteral("Der Browser-Komponente steht zu wenig Adressraum zur Verfügung: %1 MiB erlaubt")
            .arg(megabytes)
            .toUtf8()));
}

// Under the limit the program asks for, the program works fully: the page's
// renderer starts, and the preview's header row is drawn in the view.
void TestProgramSession::previewIsShownUnderTheAddressSpaceThePreviewNeeds()
{
    ProgramRun run(m_display.display());
    QProcess &program = run.process();
    program.setChildProcessModifier([] {
        const rlimit addressSpace = {rlim_t(48) << 30, rlim_t(48) << 30};
        setrlimit(RLIMIT_AS, &addressSpace);
    });
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), m_display.programEnvironment()));
    QVERIFY2(run.waitForFocus(mainWindowTitle, startTimeout),
             "the main window did not come up with the focus");
    xcb_connection_t *display = run.display();
    QVERIFY2(typeText(display, "liga7"), keyMissing);
    clickAt(display, previewButton(display));
    const QRect header = pageHeader(display);
    QTRY_VERIFY_WITH_TIMEOUT(darkPixels(display, header) > 100, stepTimeout);
    // The renderer goes on working past its first page: a second preview,
    // with the league longer, is drawn too.
    const QByteArray firstPage = screenPixels(display, header);
    QVERIFY2(typeText(display, "x"), keyMissing);
    clickAt(display, previewButton(display));
    QTRY_VERIFY_WITH_TIMEOUT(screenPixels(display, header) != firstPage, stepTimeout);

    QVERIFY2(run.closeMainWindow(), "there is no window to close");
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
}

QTEST_GUILESS_MAIN(TestProgramSession)

#include "tst_programsession.moc"
