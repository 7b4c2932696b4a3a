#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The built program under a Wayland compositor: weston runs headless with a
// socket of its own, and the client's protocol log (WAYLAND_DEBUG) shows what
// the program asks of it.
class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowComesUpQuietly();

private:
    QTemporaryDir m_runtimeDirectory;
    QProcess m_compositor;
    QString m_socket;
};

namespace {

constexpr int startTimeout = 30000;

// The lines of the protocol log start with a time stamp in brackets; any
// other line is a message of the program's own.
QStringList ownMessages(const QString &log)
{
    QStringList messages;
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char('[')))
            messages.append(line);
    }
    return messages;
}

} // namespace

void TestWayland::initTestCase()
{
    QVERIFY(m_runtimeDirectory.isValid());
    m_socket = QStringLiteral("kelm-test-wayland");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDirectory.path());
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(QProcess::nullDevice());
    m_compositor.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"),
                        QStringLiteral("--socket=") + m_socket, QStringLiteral("--idle-time=0")});
    QVERIFY2(m_compositor.waitForStarted(), "weston cannot be started");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_runtimeDirectory.filePath(m_socket)), startTimeout);
}

void TestWayland::cleanupTestCase()
{
    m_compositor.terminate();
    m_compositor.waitForFinished();
}

// The program gives its main window the toplevel role with its title and
// fixed size and draws it, a buffer attached once the compositor has
// configured it; it keeps running, and prints nothing of its own.
void TestWayland::mainWindowComesUpQuietly()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDirectory.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    QString log;
    const QRegularExpression drawn(QStringLiteral(
        R"(xdg_toplevel@\d+\.set_title\("Kelm War Tabellentool"\)[\s\S]*)"
        R"(xdg_toplevel@\d+\.configure\([\s\S]*wl_surface@\d+\.attach\(wl_buffer@\d+[\s\S]*wl_surface@\d+\.commit\(\))"));
    const auto isDrawn = [&] {
        log += QString::fromLocal8Bit(program.readAllStandardError());
        return drawn.match(log).hasMatch();
    };
    const bool settled
        = QTest::qWaitFor([&] { return isDrawn() || program.state() != QProcess::Running; }, startTimeout);
    QVERIFY2(settled && isDrawn(),
             qPrintable(QStringLiteral("the main window was not drawn:\n") + ownMessages(log).join('\n')));
    QVERIFY(log.contains(QStringLiteral("set_min_size(900, 500)")));
    QVERIFY(log.contains(QStringLiteral("set_max_size(900, 500)")));

    QTest::qWait(1000);
    QCOMPARE(program.state(), QProcess::Running);
    log += QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(ownMessages(log), QStringList());
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
    program.terminate();
    program.waitForFinished();
}

QTEST_GUILESS_MAIN(TestWayland)

#include "tst_wayland.moc"
