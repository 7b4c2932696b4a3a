#include "programdisplay.h"
#include "programrun.h"
#include "xdisplay.h"

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>

// The program's windows as a window manager sees them: the built program runs
// on a display of its own under openbox, and the test reads the properties
// the program gave its windows and where the manager put them.
class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void codeWindowIsAModalDialogOfTheMainWindow();
    void messageBoxBelongsToTheMainWindow();

private:
    kelmtest::ProgramDisplay m_display;
    QProcess m_manager;
};

using namespace kelmtest;

namespace {

bool isActive(xcb_connection_t *connection, const QByteArray &title)
{
    const auto active = values(connection, rootOf(connection), "_NET_ACTIVE_WINDOW");
    const xcb_window_t window = managedWindow(connection, title);
    return window != XCB_WINDOW_NONE && !active.empty() && active.front() == window;
}

// Where the manager put the window's outer top-left corner, its frame
// included.
QPoint outerCorner(xcb_connection_t *connection, xcb_window_t window)
{
    XcbReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, rootOf(connection), 0, 0), nullptr));
    const auto extents = values(connection, window, "_NET_FRAME_EXTENTS");
    if (!corner || extents.size() != 4)
        return QPoint(-1, -1);
    return QPoint(corner->dst_x - int(extents[0]), corner->dst_y - int(extents[2]));
}

bool managerIsRunning(xcb_connection_t *connection)
{
    return !values(connection, rootOf(connection), "_NET_SUPPORTING_WM_CHECK").empty();
}

} // namespace

void TestWindowManager::initTestCase()
{
    QVERIFY2(m_display.start(), "Xvfb cannot be started");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display.display().name());
    m_manager.setProcessEnvironment(environment);
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    m_manager.start(QStringLiteral("openbox"), QStringList());
    QVERIFY2(m_manager.waitForStarted(), "openbox cannot be started");
    XcbConnection connection = connectTo(m_display.display());
    QVERIFY(!xcb_connection_has_error(connection.get()));
    QTRY_VERIFY_WITH_TIMEOUT(managerIsRunning(connection.get()), startTimeout);
}

void TestWindowManager::cleanupTestCase()
{
    m_manager.terminate();
    m_manager.waitForFinished();
}

// "Tabellencode generieren" opens the code window as a modal dialog that
// belongs to the main window, so that taskbars show no second program and the
// manager keeps it above the main window, standing where its placement rule
// puts it: a fifth of the screen's width, a quarter of its height.
void TestWindowManager::codeWindowIsAModalDialogOfTheMainWindow()
{
    ProgramRun run(m_display.display());
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), m_display.programEnvironment()));
    xcb_connection_t *display = run.display();
    QTRY_VERIFY2_WITH_TIMEOUT(isActive(display, mainWindowTitle), "the main window did not come up active",
                              startTimeout);
    const xcb_window_t mainWindow = managedWindow(display, mainWindowTitle);
    QVERIFY(values(display, mainWindow, "WM_TRANSIENT_FOR").empty());

    QVERIFY2(typeHeaderAndGenerateTableCode(display, "liga", "wolf", "falke"), keyMissing);
    QTRY_VERIFY2_WITH_TIMEOUT(isActive(display, codeWindowTitle), "the code window did not come up active",
                              stepTimeout);
    const xcb_window_t codeWindow = managedWindow(display, codeWindowTitle);

    QCOMPARE(values(display, codeWindow, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{mainWindow});
    const auto types = values(display, codeWindow, "_NET_WM_WINDOW_TYPE");
    QVERIFY(!types.empty());
    QCOMPARE(types.front(), atom(display, "_NET_WM_WINDOW_TYPE_DIALOG"));
    const auto states = values(display, codeWindow, "_NET_WM_STATE");
    QVERIFY(std::find(states.begin(), states.end(), atom(display, "_NET_WM_STATE_MODAL")) != states.end());
    QTRY_COMPARE_WITH_TIMEOUT(outerCorner(display, codeWindow), QPoint(1280 / 5, 1024 / 4), stepTimeout);
    QCOMPARE(outerCorner(display, mainWindow), QPoint(1280 / 6, 1024 / 5));

    requestClose(display, codeWindow);
    QTRY_VERIFY_WITH_TIMEOUT(isActive(display, mainWindowTitle), stepTimeout);
    requestClose(display, mainWindow);
    QVERIFY(run.waitForEnd(stepTimeout));
    QCOMPARE(run.process().exitCode(), 0);
}

// The box of the header check, shown over the main window, belongs to it as
// well, not to the program as a whole.
void TestWindowManager::messageBoxBelongsToTheMainWindow()
{
    ProgramRun run(m_display.display());
    QVERIFY(run.start(QStringLiteral(KELM_PROGRAM), m_display.programEnvironment()));
    xcb_connection_t *display = run.display();
    QTRY_VERIFY2_WITH_TIMEOUT(isActive(display, mainWindowTitle), "the main window did not come up active",
                              startTimeout);
    const xcb_window_t mainWindow = managedWindow(display, mainWindowTitle);

    QVERIFY2(typeHeaderAndGenerateTableCode(display, "", "", ""), keyMissing);
    QTRY_VERIFY2_WITH_TIMEOUT(isActive(display, boxTitle), "the box did not come up active", stepTimeout);
    const xcb_window_t box = managedWindow(display, boxTitle);
    QCOMPARE(values(display, box, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{mainWindow});

    requestClose(display, box);
    QTRY_VERIFY_WITH_TIMEOUT(isActive(display, mainWindowTitle), stepTimeout);
    requestClose(display, mainWindow);
    QVERIFY(run.waitForEnd(stepTimeout));
    QCOMPARE(run.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestWindowManager)

#include "tst_windowmanager.moc"
