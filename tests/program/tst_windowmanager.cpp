#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <memory>
#include <vector>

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

private:
    QProcess m_display;
    QProcess m_manager;
    QString m_displayName;
    QTemporaryDir m_runtimeDirectory;
};

namespace {

const QByteArray mainWindowTitle = "Kelm War Tabellentool";
const QByteArray codeWindowTitle = "Tabellencode";
constexpr int startTimeout = 30000;
constexpr int stepTimeout = 10000;
constexpr int typingInterval = 20;
constexpr xcb_keysym_t tabKey = 0xff09;
constexpr xcb_keysym_t spaceKey = 0x20;

struct XcbReplyDeleter
{
    void operator()(void *reply) const { free(reply); }
};
template<typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbReplyDeleter>;

struct XcbDisconnecter
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnecter>;

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// A property that holds a list of 32-bit values: windows, atoms, numbers.
std::vector<uint32_t> values(xcb_connection_t *connection, xcb_window_t window, const char *name)
{
    const QByteArray bytes = property(connection, window, atom(connection, name));
    const auto *data = reinterpret_cast<const uint32_t *>(bytes.constData());
    return std::vector<uint32_t>(data, data + bytes.size() / 4);
}

// The client window with this title among those the manager manages.
xcb_window_t managedWindow(xcb_connection_t *connection, const QByteArray &title)
{
    for (const uint32_t window : values(connection, rootOf(connection), "_NET_CLIENT_LIST")) {
        if (property(connection, window, XCB_ATOM_WM_NAME) == title)
            return window;
    }
    return XCB_WINDOW_NONE;
}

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

xcb_keycode_t keycodeOf(xcb_connection_t *connection, xcb_keysym_t symbol)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)),
        nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int code = 0; code < count; ++code) {
        if (symbols[code * mapping->keysyms_per_keycode] == symbol)
            return xcb_keycode_t(setup->min_keycode + code);
    }
    return 0;
}

void pressKey(xcb_connection_t *connection, xcb_keysym_t symbol)
{
    const xcb_keycode_t code = keycodeOf(connection, symbol);
    QVERIFY2(code != 0, "a key the test presses is not on the display's keyboard");
    xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(connection);
    QTest::qWait(typingInterval);
}

// Lower-case letters, whose key symbols are their codes.
void typeText(xcb_connection_t *connection, const QByteArray &text)
{
    for (const char character : text)
        pressKey(connection, xcb_keysym_t(character));
}

// Asks the window to close, as the manager does when the user closes it.
void requestClose(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_client_message_event_t close = {};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = atom(connection, "WM_PROTOCOLS");
    close.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
    xcb_flush(connection);
}

bool managerIsRunning(xcb_connection_t *connection)
{
    return !values(connection, rootOf(connection), "_NET_SUPPORTING_WM_CHECK").empty();
}

} // namespace

void TestWindowManager::initTestCase()
{
    QVERIFY(m_runtimeDirectory.isValid());
    m_display.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY2(m_display.waitForStarted(), "Xvfb cannot be started");
    QTRY_VERIFY_WITH_TIMEOUT(m_display.canReadLine() || m_display.waitForReadyRead(100), 20000);
    m_displayName = QLatin1Char(':') + QString::fromLatin1(m_display.readLine().trimmed());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    m_manager.setProcessEnvironment(environment);
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    m_manager.start(QStringLiteral("openbox"), QStringList());
    QVERIFY2(m_manager.waitForStarted(), "openbox cannot be started");
    XcbConnection connection(xcb_connect(m_displayName.toLatin1().constData(), nullptr));
    QVERIFY(!xcb_connection_has_error(connection.get()));
    QTRY_VERIFY_WITH_TIMEOUT(managerIsRunning(connection.get()), startTimeout);
}

void TestWindowManager::cleanupTestCase()
{
    m_manager.terminate();
    m_manager.waitForFinished();
    m_display.terminate();
    m_display.waitForFinished();
}

// "Tabellencode generieren" opens the code window as a modal dialog that
// belongs to the main window, so that taskbars show no second program and the
// manager keeps it above the main window, standing where its placement rule
// puts it: a fifth of the screen's width, a quarter of its height.
void TestWindowManager::codeWindowIsAModalDialogOfTheMainWindow()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDirectory.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    XcbConnection connection(xcb_connect(m_displayName.toLatin1().constData(), nullptr));
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));
    QTRY_VERIFY2_WITH_TIMEOUT(isActive(display, mainWindowTitle),
                              "the main window did not come up active", startTimeout);
    const xcb_window_t mainWindow = managedWindow(display, mainWindowTitle);
    QVERIFY(values(display, mainWindow, "WM_TRANSIENT_FOR").empty());

    typeText(display, "liga");
    pressKey(display, tabKey);
    typeText(display, "wolf");
    pressKey(display, tabKey);
    typeText(display, "falke");
    // From "Clan 2" past the match editors to "Tabellencode generieren".
    for (int press = 0; press < 8; ++press)
        pressKey(display, tabKey);
    pressKey(display, spaceKey);
    QTRY_VERIFY2_WITH_TIMEOUT(isActive(display, codeWindowTitle),
                              "the code window did not come up active", stepTimeout);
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
    QVERIFY(program.waitForFinished(stepTimeout));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestWindowManager)

#include "tst_windowmanager.moc"
