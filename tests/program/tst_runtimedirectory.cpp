#include "xdisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestRuntimeDirectory)

#include "tst_runtimedirectory.moc"
