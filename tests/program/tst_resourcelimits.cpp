#include "programdisplay.h"
#include "xdisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace kelmtest;

// The built program started, as by prlimit, under limits on open files and
// on processes: under one it cannot work under, it says so in the error box
// before its window, or on the terminal where not even the box could be
// drawn, and ends with exit code 1, never by a signal or hanging; under one
// it can, it shows a preview. A limit on processes counts all of a user's
// processes and threads, and none of the root user's, so those runs are made
// as a user of their own that runs nothing else.
class TestResourceLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tooFewOpenFilesGiveTheErrorBox_data();
    void tooFewOpenFilesGiveTheErrorBox();
    void tooFewProcessesGiveTheErrorBox_data();
    void tooFewProcessesGiveTheErrorBox();
    void limitsTooLowForAnyWindowEndWithALineAndExitCode1_data();
    void limitsTooLowForAnyWindowEndWithALineAndExitCode1();
    void previewIsShownUnderLimitsThatLeaveEnough_data();
    void previewIsShownUnderLimitsThatLeaveEnough();

private:
    kelmtest::ProgramDisplay m_display;
};

namespace {

enum class Resource { OpenFiles, Processes };

// A limit, soft and hard, on one resource.
struct Limit
{
    Resource resource;
    rlim_t soft;
    rlim_t hard;
};

// The real user of every process on the machine, once for each.
QList<uid_t> processUsers()
{
    QList<uid_t> users;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &process : processes) {
        QFile status(QStringLiteral("/proc/") + process + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Uid:"))
                users.append(uid_t(line.mid(4).simplified().split(' ').value(0).toUInt()));
        }
    }
    return users;
}

// A user id that no process on the machine runs as and no account has.
uid_t unusedUser()
{
    const QList<uid_t> used = processUsers();
    uid_t user = 47000;
    while (used.contains(user) || getpwuid(user))
        ++user;
    return user;
}

// The program with its browser module as installed, in a folder of a user of
// its own with a home and a temporary folder, so that it runs as that user.
class UsersProgram
{
public:
    explicit UsersProgram(uid_t user)
        : m_user(user)
    {
        chmod(QFile::encodeName(m_place.path()).constData(), 0755);
        const QString folder = m_place.filePath(QStringLiteral("programm/bin"));
        const QString moduleFolder = QDir::cleanPath(folder + QStringLiteral("/" KELM_BROWSER_MODULE_FOLDER));
        for (const QString &path : {folder, moduleFolder, home(), temporary()})
            QDir().mkpath(path);
        m_file = folder + QStringLiteral("/kelm_ttool");
        QFile::copy(QStringLiteral(KELM_PROGRAM), m_file);
        QFile::copy(QStringLiteral(KELM_BROWSER_MODULE), moduleFolder + QStringLiteral("/kelm_browser.so"));
        for (const QString &path : {folder, home(), temporary()})
            chown(QFile::encodeName(path).constData(), user, user);
        // A D-Bus launcher that leaves a process behind, as dbus-launch
        // leaves its bus, for a session without one.
        QDir().mkpath(tools());
        QFile launcher(tools() + QStringLiteral("/dbus-launch"));
        if (launcher.open(QIODevice::WriteOnly))
            launcher.write("#!/bin/sh\nsleep 600 </dev/null >/dev/null 2>&1 &\nexit 1\n");
        launcher.close();
        launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                | QFileDevice::ExeOther);
    }

    bool isValid() const { return m_place.isValid() && QFileInfo(m_file).isExecutable(); }
    QString file() const { return m_file; }
    QString home() const { return m_place.filePath(QStringLiteral("home")); }
    QString temporary() const { return m_place.filePath(QStringLiteral("tmp")); }
    QString tools() const { return m_place.filePath(QStringLiteral("tools")); }
    uid_t user() const { return m_user; }

private:
    QTemporaryDir m_place;
    uid_t m_user;
    QString m_file;
};

// The program for a user of its own where the limit is on processes, which
// counts every process of the user on the machine; none for other limits.
std::unique_ptr<UsersProgram> usersProgramFor(Resource resource)
{
    return resource == Resource::Processes ? std::make_unique<UsersProgram>(unusedUser()) : nullptr;
}

// Starts the program under the limit, as the user if one is given: with its
// own home and temporary folder, no runtime directory of the session, which
// the user could not enter, so that it makes its own, and no session bus,
// with the launcher that would leave one on the PATH.
void startUnder(QProcess &program, const QProcessEnvironment &environment, const Limit &limit,
                const UsersProgram *usersProgram = nullptr)
{
    QProcessEnvironment programEnvironment = environment;
    const uid_t user = usersProgram ? usersProgram->user() : getuid();
    if (usersProgram) {
        programEnvironment.insert(QStringLiteral("HOME"), usersProgram->home());
        programEnvironment.insert(QStringLiteral("TMPDIR"), usersProgram->temporary());
        programEnvironment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        programEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        programEnvironment.insert(QStringLiteral("PATH"),
                                  usersProgram->tools() + QLatin1Char(':')
                                      + programEnvironment.value(QStringLiteral("PATH")));
    }
    program.setProcessEnvironment(programEnvironment);
    program.setChildProcessModifier([limit, user, changeUser = usersProgram != nullptr] {
        const rlimit value = {limit.soft, limit.hard};
        setrlimit(limit.resource == Resource::OpenFiles ? RLIMIT_NOFILE : RLIMIT_NPROC, &value);
        if (changeUser && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
            _exit(127);
    });
    program.start(usersProgram ? usersProgram->file() : QStringLiteral(KELM_PROGRAM), QStringList());
}

// Waits for the error box before any main window, closes it and the program,
// and checks that the program ended with exit code 1 after the line.
void expectTheErrorBox(QProcess &program, const XDisplay &xDisplay, const QByteArray &line)
{
    QVERIFY(program.waitForStarted());
    const XcbConnection connection = connectTo(xDisplay);
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, boxTitle) || program.state() != QProcess::Running,
                              "no error box came up", startTimeout);
    QVERIFY2(program.state() == QProcess::Running, "the program ended without a box");
    QVERIFY(viewableWindow(display, mainWindowTitle) == XCB_WINDOW_NONE);
    // The box may take the focus before it takes keys: the next press comes
    // only if the program has not ended half a second after the last.
    const QDeadlineTimer deadline(stepTimeout);
    while (program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QVERIFY(pressKey(display, returnKey));
        waitForProgramEnd(program, int(std::min<qint64>(500, deadline.remainingTime())));
    }
    QCOMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray terminal = program.readAllStandardError();
    QVERIFY2(terminal.contains(line), terminal.constData());
}

constexpr char tooFewFiles[] = "Der Browser-Komponente stehen zu wenige offene Dateien zur Verfügung: ";
constexpr char tooFewProcesses[] = "Der Browser-Komponente stehen zu wenige Prozesse zur Verfügung: ";

} // namespace

void TestResourceLimits::initTestCase()
{
    QVERIFY2(m_display.start(), "Xvfb cannot be started");
}

void TestResourceLimits::tooFewOpenFilesGiveTheErrorBox_data()
{
    QTest::addColumn<rlim_t>("soft");
    QTest::addColumn<rlim_t>("hard");
    QTest::addColumn<QByteArray>("line");

    // Without the check, 20 ended by SIGTRAP before the window, 32 after it,
    // and up to 54 the window came but never a preview.
    for (const rlim_t files : {rlim_t(20), rlim_t(32), rlim_t(54)})
        QTest::addRow("%d", int(files))
            << files << files << QByteArray(tooFewFiles) + QByteArray::number(files) + " erlaubt";
    // The browser raises its own soft limit to the hard one; its helpers
    // cannot, and below 32 no page showed.
    QTest::newRow("28, hard 4096") << rlim_t(28) << rlim_t(4096)
                                   << QByteArray(
                                          "Den Hilfsprogrammen der Browser-Komponente stehen zu wenige "
                                          "offene Dateien zur Verfügung: 28 erlaubt, 48 nötig");
}

void TestResourceLimits::tooFewOpenFilesGiveTheErrorBox()
{
    QFETCH(rlim_t, soft);
    QFETCH(rlim_t, hard);
    QFETCH(QByteArray, line);

    QProcess program;
    startUnder(program, m_display.programEnvironment(), {Resource::OpenFiles, soft, hard});
    expectTheErrorBox(program, m_display.display(), line);
}

void TestResourceLimits::tooFewProcessesGiveTheErrorBox_data()
{
    QTest::addColumn<rlim_t>("processes");

    // Without the check, 5 gave a black window that hung, 20 ended by
    // SIGTRAP, and 40 gave a window that showed no preview.
    for (const rlim_t processes : {rlim_t(5), rlim_t(20), rlim_t(40), rlim_t(44)})
        QTest::addRow("%d", int(processes)) << processes;
}

void TestResourceLimits::tooFewProcessesGiveTheErrorBox()
{
    QFETCH(rlim_t, processes);
    if (getuid() != 0)
        QSKIP("a limit on processes is tried as a user of its own, which only root can start");

    const UsersProgram usersProgram(unusedUser());
    QVERIFY(usersProgram.isValid());
    QProcess program;
    startUnder(program, m_display.programEnvironment(), {Resource::Processes, processes, processes},
               &usersProgram);
    expectTheErrorBox(program, m_display.display(),
                      QByteArray(tooFewProcesses) + QByteArray::number(qulonglong(processes)) + " erlaubt");
}

void TestResourceLimits::limitsTooLowForAnyWindowEndWithALineAndExitCode1_data()
{
    QTest::addColumn<Resource>("resource");
    QTest::addColumn<rlim_t>("limit");
    QTest::addColumn<QByteArray>("line");

    // Without the check, 6 files ended by SIGTRAP, 8 gave a black box that
    // hung, and 2 processes no window at all, hanging.
    for (const rlim_t files : {rlim_t(6), rlim_t(8)})
        QTest::addRow("%d files", int(files))
            << Resource::OpenFiles << files
            << QByteArray("Zu wenige offene Dateien, um das Programm zu starten: ")
                   + QByteArray::number(qulonglong(files)) + " erlaubt";
    QTest::newRow("2 processes") << Resource::Processes << rlim_t(2)
                                 << QByteArray("Zu wenige Prozesse, um das Programm zu starten: 2 erlaubt");
}

// No window can be drawn: the program says so on the terminal and ends at once.
void TestResourceLimits::limitsTooLowForAnyWindowEndWithALineAndExitCode1()
{
    QFETCH(Resource, resource);
    QFETCH(rlim_t, limit);
    QFETCH(QByteArray, line);
    if (resource == Resource::Processes && getuid() != 0)
        QSKIP("a limit on processes is tried as a user of its own, which only root can start");

    const std::unique_ptr<UsersProgram> usersProgram = usersProgramFor(resource);
    QVERIFY(!usersProgram || usersProgram->isValid());
    QProcess program;
    startUnder(program, m_display.programEnvironment(), {resource, limit, limit}, usersProgram.get());
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(stepTimeout), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray terminal = program.readAllStandardError();
    QVERIFY2(terminal.contains(line), terminal.constData());
}

void TestResourceLimits::previewIsShownUnderLimitsThatLeaveEnough_data()
{
    QTest::addColumn<Resource>("resource");
    QTest::addColumn<rlim_t>("soft");
    QTest::addColumn<rlim_t>("hard");

    QTest::newRow("64 files") << Resource::OpenFiles << rlim_t(64) << rlim_t(64);
    QTest::newRow("96 files") << Resource::OpenFiles << rlim_t(96) << rlim_t(96);
    QTest::newRow("48 files, hard 4096") << Resource::OpenFiles << rlim_t(48) << rlim_t(4096);
    QTest::newRow("80 processes") << Resource::Processes << rlim_t(80) << rlim_t(80);
}

// The program works fully: the preview's header row is drawn in the view, the
// program ends with exit code 0 and has printed nothing. As a user of its own,
// no process of that user outlives it.
void TestResourceLimits::previewIsShownUnderLimitsThatLeaveEnough()
{
    QFETCH(Resource, resource);
    QFETCH(rlim_t, soft);
    QFETCH(rlim_t, hard);
    if (resource == Resource::Processes && getuid() != 0)
        QSKIP("a limit on processes is tried as a user of its own, which only root can start");

    const std::unique_ptr<UsersProgram> usersProgram = usersProgramFor(resource);
    QVERIFY(!usersProgram || usersProgram->isValid());
    QProcess program;
    startUnder(program, m_display.programEnvironment(), {resource, soft, hard}, usersProgram.get());
    QVERIFY(program.waitForStarted());
    const XcbConnection connection = connectTo(m_display.display());
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle),
                              "the main window did not come up with the focus", startTimeout);
    QVERIFY2(typeText(display, "liga7"), keyMissing);
    const QRect window = windowGeometry(display, mainWindowTitle);
    const double scale = window.width() / 900.0;
    clickAt(display, window.topLeft() + QPoint(int((400 + 497 / 2) * scale), int((456 + 41 / 2) * scale)));
    const QRect pageHeader(window.x() + int(410 * scale), window.y() + int(32 * scale), int(479 * scale),
                           int(40 * scale));
    QTRY_VERIFY_WITH_TIMEOUT(darkPixels(display, pageHeader) > 100, stepTimeout);

    QVERIFY2(closeAndWait(display, mainWindowTitle, program), "there is no window to close");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    if (usersProgram)
        QTRY_VERIFY2_WITH_TIMEOUT(!processUsers().contains(usersProgram->user()),
                                  "a process of the program's user outlives it", stepTimeout);
}

QTEST_GUILESS_MAIN(TestResourceLimits)

#include "tst_resourcelimits.moc"
