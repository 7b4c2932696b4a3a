#include "xdisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace kelmtest;

// The built program in a session without a runtime directory (a login over
// ssh, a minimal session), on a display of its own: it stays quiet and makes
// a private directory for the run that is gone when it ends.
class TestRuntimeDirectory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quietRunLeavesNothingBehind_data();
    void quietRunLeavesNothingBehind();
    void anEndBySignalOrLostDisplayLeavesNothingBehind_data();
    void anEndBySignalOrLostDisplayLeavesNothingBehind();
    void twoProgramsKeepTheirOwnWhileTheOtherEnds();

private:
    XDisplay m_display;
};

namespace {

QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

void TestRuntimeDirectory::initTestCase()
{
    QVERIFY2(m_display.start(), "Xvfb cannot be started");
}

void TestRuntimeDirectory::quietRunLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("sessionHasOne");

    QTest::newRow("no runtime directory") << false;
    QTest::newRow("the session's runtime directory") << true;
}

// While the program runs, the temporary directory holds only the private
// runtime directory, if the session has none, readable by the user alone;
// once the window is closed, it holds nothing, and the terminal has shown
// nothing.
void TestRuntimeDirectory::quietRunLeavesNothingBehind()
{
    QFETCH(bool, sessionHasOne);

    QTemporaryDir temporary;
    QTemporaryDir sessionRuntime;
    QVERIFY(temporary.isValid() && sessionRuntime.isValid());
    QProcessEnvironment environment = programEnvironment(m_display, sessionRuntime.path());
    if (!sessionHasOne)
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    XcbConnection connection = connectTo(m_display);
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));
    QTRY_VERIFY2_WITH_TIMEOUT(viewableWindow(display, mainWindowTitle) != XCB_WINDOW_NONE,
                              "the main window did not come up", startTimeout);

    const QStringList duringTheRun = entries(temporary.path());
    if (sessionHasOne) {
        QCOMPARE(duringTheRun, QStringList());
    } else {
        QCOMPARE(duringTheRun.size(), 1);
        const QFileInfo own(temporary.filePath(duringTheRun.front()));
        QVERIFY(own.isDir());
        QCOMPARE(own.permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    requestClose(display, viewableWindow(display, mainWindowTitle));
    QVERIFY(program.waitForFinished(stepTimeout));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
    QCOMPARE(entries(temporary.path()), QStringList());
}

namespace {

// The environment of a session without a runtime directory, with the
// temporary directory given.
QProcessEnvironment withoutRuntimeDirectory(const XDisplay &display, const QString &temporary)
{
    QProcessEnvironment environment = programEnvironment(display, QString());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    return environment;
}

// Starts the program and waits for its window on the display.
bool startUntilShown(QProcess &program, const QProcessEnvironment &environment, const XDisplay &display)
{
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    if (!program.waitForStarted())
        return false;
    XcbConnection connection = connectTo(display);
    QDeadlineTimer deadline(startTimeout);
    while (!deadline.hasExpired()) {
        if (viewableWindow(connection.get(), mainWindowTitle) != XCB_WINDOW_NONE)
            return true;
        QTest::qWait(50);
    }
    return false;
}

} // namespace

void TestRuntimeDirectory::anEndBySignalOrLostDisplayLeavesNothingBehind_data()
{
    QTest::addColumn<int>("signalSent");

    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("the X server gone") << 0;
}

// Ended by a signal, or by the X connection breaking (as for an ssh -X user
// whose connection drops), the program leaves no private runtime directory
// behind, though no destructor of its own runs.
void TestRuntimeDirectory::anEndBySignalOrLostDisplayLeavesNothingBehind()
{
    QFETCH(int, signalSent);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    auto display = std::make_unique<XDisplay>();
    QVERIFY(display->start());
    QProcess program;
    QVERIFY(startUntilShown(program, withoutRuntimeDirectory(*display, temporary.path()), *display));
    QCOMPARE(entries(temporary.path()).size(), 1);

    if (signalSent != 0)
        QCOMPARE(kill(pid_t(program.processId()), signalSent), 0);
    else
        display.reset();
    QVERIFY(program.waitForFinished(stepTimeout));
    QTRY_COMPARE_WITH_TIMEOUT(entries(temporary.path()), QStringList(), stepTimeout);
}

// Two programs started without a runtime directory each have their own,
// which stays while the other program ends.
void TestRuntimeDirectory::twoProgramsKeepTheirOwnWhileTheOtherEnds()
{
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QProcessEnvironment environment = withoutRuntimeDirectory(m_display, temporary.path());
    QProcess first;
    QVERIFY(startUntilShown(first, environment, m_display));
    const QStringList firstOnly = entries(temporary.path());
    QCOMPARE(firstOnly.size(), 1);
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(entries(temporary.path()).size(), 2, startTimeout);
    QStringList secondOnly = entries(temporary.path());
    secondOnly.removeOne(firstOnly.front());

    first.terminate();
    QVERIFY(first.waitForFinished(stepTimeout));
    QTRY_COMPARE_WITH_TIMEOUT(entries(temporary.path()), secondOnly, stepTimeout);
    second.terminate();
    QVERIFY(second.waitForFinished(stepTimeout));
    QTRY_COMPARE_WITH_TIMEOUT(entries(temporary.path()), QStringList(), stepTimeout);
}

QTEST_GUILESS_MAIN(TestRuntimeDirectory)

#include "tst_runtimedirectory.moc"
