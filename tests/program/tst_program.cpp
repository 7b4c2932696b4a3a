#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <memory>

// Starts the built program on a display of its own, as a user would: finds
// its windows, types into them through the X server and closes them.
class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsShowsItsWindowAndEndsWhenItIsClosed();
    void staysQuietThroughATypedPreviewAndTableCode();
    void missingBrowserHelperGivesTheErrorBoxAndExitCode1();

private:
    QProcessEnvironment programEnvironment() const;

    QProcess m_display;
    QString m_displayName;
    QTemporaryDir m_runtimeDirectory;
};

namespace {

const QByteArray mainWindowTitle = "Kelm War Tabellentool";
const QByteArray codeWindowTitle = "Tabellencode";
constexpr int startTimeout = 30000;
constexpr int stepTimeout = 10000;
// Milliseconds between two keys, a fast typist's pace.
constexpr int typingInterval = 20;

// Key symbols of the keys the tests press.
constexpr xcb_keysym_t tabKey = 0xff09;
constexpr xcb_keysym_t returnKey = 0xff0d;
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

QByteArray windowName(xcb_connection_t *connection, xcb_window_t window)
{
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The viewable top-level window with this title, or none.
xcb_window_t findViewableWindow(xcb_connection_t *connection, const QByteArray &title)
{
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, rootOf(connection)), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[index]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && windowName(connection, children[index]) == title)
            return children[index];
    }
    return XCB_WINDOW_NONE;
}

// Where the viewable top-level window with this title stands on the screen
// and the size of its client area; a null rectangle while there is none.
QRect windowGeometry(xcb_connection_t *connection, const QByteArray &title)
{
    const xcb_window_t window = findViewableWindow(connection, title);
    if (window == XCB_WINDOW_NONE)
        return QRect();
    XcbReply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    XcbReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, rootOf(connection), 0, 0), nullptr));
    if (!size || !corner)
        return QRect();
    return QRect(corner->dst_x, corner->dst_y, size->width, size->height);
}

// Whether the keyboard focus is in the viewable window with this title, so
// that keys typed now go to it.
bool hasKeyboardFocus(xcb_connection_t *connection, const QByteArray &title)
{
    const xcb_window_t window = findViewableWindow(connection, title);
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return window != XCB_WINDOW_NONE && focus && focus->focus == window;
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

// Said when a key the test presses is missing.
constexpr char keyMissing[] = "a key the test presses is not on the display's keyboard";

// Presses and releases a key through the X server, as the keyboard does;
// false if no key of the display's keyboard gives the symbol.
[[nodiscard]] bool pressKey(xcb_connection_t *connection, xcb_keysym_t symbol)
{
    const xcb_keycode_t code = keycodeOf(connection, symbol);
    if (code == 0)
        return false;
    xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(connection);
    QTest::qWait(typingInterval);
    return true;
}

// Types lower-case letters and digits, whose key symbols are their codes;
// false if a key is missing.
[[nodiscard]] bool typeText(xcb_connection_t *connection, const QByteArray &text)
{
    for (const char character : text) {
        if (!pressKey(connection, xcb_keysym_t(character)))
            return false;
    }
    return true;
}

[[nodiscard]] bool pressKeys(xcb_connection_t *connection, xcb_keysym_t symbol, int times)
{
    for (int press = 0; press < times; ++press) {
        if (!pressKey(connection, symbol))
            return false;
    }
    return true;
}

// The pixels of the rectangle on the screen, four bytes each.
QByteArray screenPixels(xcb_connection_t *connection, const QRect &area)
{
    XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, rootOf(connection), int16_t(area.x()),
                      int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr));
    if (!image)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()));
}

// How many pixels of the rectangle on the screen are nearly black, such as
// the letters of a page.
int darkPixels(xcb_connection_t *connection, const QRect &area)
{
    const QByteArray image = screenPixels(connection, area);
    const auto *pixels = reinterpret_cast<const uint32_t *>(image.constData());
    const int count = int(image.size() / 4);
    int dark = 0;
    for (int index = 0; index < count; ++index) {
        const uint32_t pixel = pixels[index];
        if ((pixel & 0xff) < 64 && ((pixel >> 8) & 0xff) < 64 && ((pixel >> 16) & 0xff) < 64)
            ++dark;
    }
    return dark;
}

// Asks the window with this title to close, as a window manager does when
// the user closes it, and waits for the program to end; false if there is no
// such window.
[[nodiscard]] bool closeAndWait(xcb_connection_t *connection, const QByteArray &title, QProcess &program)
{
    const xcb_window_t window = findViewableWindow(connection, title);
    if (window == XCB_WINDOW_NONE)
        return false;
    xcb_client_message_event_t close = {};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = atom(connection, "WM_PROTOCOLS");
    close.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
    xcb_flush(connection);
    program.waitForFinished(stepTimeout);
    return true;
}

// Whether the display has told of a window being unmapped since the
// connection asked for the changes of the root window's children.
bool anyWindowUnmapped(xcb_connection_t *connection)
{
    bool unmapped = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY)
            unmapped = true;
        free(event);
    }
    return unmapped;
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The display keeps running between the programs: without -noreset it would
// reset when its last client leaves and refuse the next one meanwhile.
void TestProgram::initTestCase()
{
    QVERIFY(m_runtimeDirectory.isValid());
    m_display.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY2(m_display.waitForStarted(), "Xvfb cannot be started");
    QTRY_VERIFY_WITH_TIMEOUT(m_display.canReadLine() || m_display.waitForReadyRead(100), 20000);
    m_displayName = QLatin1Char(':') + QString::fromLatin1(m_display.readLine().trimmed());
}

void TestProgram::cleanupTestCase()
{
    m_display.terminate();
    m_display.waitForFinished();
}

// The program as started from a terminal of a desktop session on the display.
QProcessEnvironment TestProgram::programEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDirectory.path());
    return environment;
}

// The main window comes up once, centred, with the focus: the window first
// shown stays, rather than vanishing for a new one, which a user would see
// flicker and whose first keys would be lost.
void TestProgram::startsShowsItsWindowAndEndsWhenItIsClosed()
{
    XcbConnection connection(xcb_connect(m_displayName.toLatin1().constData(), nullptr));
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));
    const uint32_t rootChanges = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display, rootOf(display), XCB_CW_EVENT_MASK, &rootChanges);
    xcb_flush(display);

    QProcess program;
    program.setProcessEnvironment(programEnvironment());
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
    const QString previewFile = QFileInfo(QStringLiteral(KELM_PROGRAM)).absolutePath()
            + QStringLiteral("/tmpcd.tmp");
    QFile::remove(previewFile);

    QProcess program;
    program.setProcessEnvironment(programEnvironment());
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    XcbConnection connection(xcb_connect(m_displayName.toLatin1().constData(), nullptr));
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));

    QTRY_VERIFY_WITH_TIMEOUT(!windowGeometry(display, mainWindowTitle).isNull(), startTimeout);
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, mainWindowTitle),
                              "the main window did not get the keyboard focus", stepTimeout);
    QVERIFY2(typeText(display, "liga7"), keyMissing);
    QVERIFY2(pressKey(display, tabKey), keyMissing);
    QVERIFY2(typeText(display, "wolf"), keyMissing);
    QVERIFY2(pressKey(display, tabKey), keyMissing);
    QVERIFY2(typeText(display, "falke"), keyMissing);

    // From "Clan 2" past the match editors to "Tabellencode generieren".
    QVERIFY2(pressKeys(display, tabKey, 8), keyMissing);
    QVERIFY2(pressKey(display, spaceKey), keyMissing);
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
    const QRect previewButton(window.x() + int(400 * scale), window.y() + int(456 * scale),
                              int(497 * scale), int(41 * scale));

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
    const QRect pageHeader(window.x() + int(410 * scale), window.y() + int(32 * scale),
                           int(479 * scale), int(40 * scale));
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
    QProcessEnvironment environment = programEnvironment();
    environment.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"), QStringLiteral("/nonexistent/helper"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    XcbConnection connection(xcb_connect(m_displayName.toLatin1().constData(), nullptr));
    xcb_connection_t *display = connection.get();
    QVERIFY(!xcb_connection_has_error(display));

    // The box bears the application's title.
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboardFocus(display, "kelm_ttool"),
                              "no error box came up with the focus", startTimeout);
    QVERIFY(findViewableWindow(display, mainWindowTitle) == XCB_WINDOW_NONE);
    QCOMPARE(program.state(), QProcess::Running);

    QVERIFY2(pressKey(display, returnKey), keyMissing);
    QVERIFY(program.waitForFinished(stepTimeout));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             QStringLiteral("Das Hilfsprogramm der Browser-Komponente fehlt: /nonexistent/helper\n"));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
}

QTEST_GUILESS_MAIN(TestProgram)

#include "tst_program.moc"
