/*
 * Drives a program's windows on a private Xvfb server through xcb alone. XDisplay starts the
 * server and learns its display number, connectTo() opens the connection that the other functions
 * take, and windows are looked up by title. Keys and clicks go in through the XTEST extension, so
 * they reach whatever window holds the focus or lies under the pointer, and the focus must be
 * settled before anything is typed. Questions to the server are blocking round trips whose failure
 * shows as an empty, null or none result.
 */
#include "xdisplay.h"

#include <QFile>
#include <QTest>

#include <xcb/xtest.h>

#include <cstring>

namespace kelmtest {

namespace {

// Milliseconds between two keys, a fast typist's pace.
constexpr int typingInterval = 20;

// Searches the keyboard mapping for the key whose first symbol is the wanted one. Symbols in the
// further columns, such as those reached with Shift, are not considered, so a capital letter is
// not found on a usual layout. 0 means none, as X keycodes start at 8.
xcb_keycode_t keycodeOf(xcb_connection_t *connection, xcb_keysym_t symbol)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    // Both ends count: keycodes 8 to 255 make 248, which still fits the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int code = 0; code < count; ++code) {
        // The reply is one flat array with keysyms_per_keycode entries for each key: with 7 per
        // key, the first symbol of the third key is at index 14.
        if (symbols[code * mapping->keysyms_per_keycode] == symbol)
            return xcb_keycode_t(setup->min_keycode + code);
    }
    return 0;
}

} // namespace

XDisplay::~XDisplay()
{
    // The server is asked to end and waited for, so that it is gone before its QProcess member is
    // destroyed.
    m_server.terminate();
    m_server.waitForFinished();
}

bool XDisplay::start(const QStringList &serverArguments)
{
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output, so tests running side by side do not compete for a fixed one.
    m_server.start(QStringLiteral("Xvfb"),
                   QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")}
                       + serverArguments);
    if (!m_server.waitForStarted())
        return false;
    // The number is written once the server accepts connections, so waiting for it, up to 20
    // seconds, also waits for readiness.
    if (!QTest::qWaitFor([this] { return m_server.canReadLine() || m_server.waitForReadyRead(100); }, 20000))
        return false;
    // The line "99" with its line end becomes the display name ":99".
    m_name = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
    return true;
}

QString XDisplay::name() const
{
    return m_name;
}

XcbConnection connectTo(const XDisplay &display)
{
    // xcb_connect() gives a connection object even when it fails, so the pointer is no sign of
    // success; callers ask xcb_connection_has_error().
    return XcbConnection(xcb_connect(display.name().toLatin1().constData(), nullptr));
}

QProcessEnvironment programEnvironment(const XDisplay &display, const QString &runtimeDirectory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited platform choice, such as offscreen, would keep the program's windows off the
    // display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
    return environment;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    // The first screen's root is enough, as the server is started with screen 0 alone.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 0 has the server create an unknown atom, so XCB_ATOM_NONE comes back only when the
    // request itself fails.
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    // The length counts units of four bytes, so at most 4096 bytes are read. A property the window
    // lacks gives an empty reply, which looks the same to the caller as a failed request.
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::vector<uint32_t> values(xcb_connection_t *connection, xcb_window_t window, const char *name)
{
    const QByteArray bytes = property(connection, window, atom(connection, name));
    // Bytes left over after the last whole value are dropped: 10 bytes give 2 values. Copying
    // avoids reading the byte array through a pointer it may not be aligned for.
    std::vector<uint32_t> result(size_t(bytes.size()) / 4);
    memcpy(result.data(), bytes.constData(), result.size() * 4);
    return result;
}

xcb_window_t viewableWindow(xcb_connection_t *connection, const QByteArray &title)
{
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, rootOf(connection)), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // The children come from bottom to top of the stack, so of two windows with the same title the
    // lower one is returned.
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[index]), nullptr));
        // A window destroyed since the tree was read has no attributes and is skipped.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && property(connection, children[index], XCB_ATOM_WM_NAME) == title)
            return children[index];
    }
    return XCB_WINDOW_NONE;
}

xcb_window_t managedWindow(xcb_connection_t *connection, const QByteArray &title)
{
    // The list is kept on the root window by the manager; without a manager it is empty and no
    // window is found.
    for (const uint32_t window : values(connection, rootOf(connection), "_NET_CLIENT_LIST")) {
        if (property(connection, window, XCB_ATOM_WM_NAME) == title)
            return window;
    }
    return XCB_WINDOW_NONE;
}

QRect windowGeometry(xcb_connection_t *connection, const QByteArray &title)
{
    const xcb_window_t window = viewableWindow(connection, title);
    if (window == XCB_WINDOW_NONE)
        return QRect();
    XcbReply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // A window's own geometry gives its position relative to its parent, so the corner is
    // translated to root coordinates while the size is taken as it is.
    XcbReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, rootOf(connection), 0, 0), nullptr));
    if (!size || !corner)
        return QRect();
    return QRect(corner->dst_x, corner->dst_y, size->width, size->height);
}

bool hasKeyboardFocus(xcb_connection_t *connection, const QByteArray &title)
{
    const xcb_window_t window = viewableWindow(connection, title);
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // The focus must be on the top-level window itself; a child window holding it does not count.
    return window != XCB_WINDOW_NONE && focus && focus->focus == window;
}

bool pressKey(xcb_connection_t *connection, uint32_t keySymbol)
{
    const xcb_keycode_t code = keycodeOf(connection, keySymbol);
    if (code == 0)
        return false;
    xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    // The requests wait in a buffer until flushed. The pause that follows runs the event loop, so
    // a watched QProcess may report its end here.
    xcb_flush(connection);
    QTest::qWait(typingInterval);
    return true;
}

bool typeText(xcb_connection_t *connection, const QByteArray &text)
{
    for (const char character : text) {
        // For ASCII the character code is also the key symbol, as 0x77 for w. Typing stops at the
        // first missing key, with the earlier ones already sent.
        if (!pressKey(connection, uint32_t(character)))
            return false;
    }
    return true;
}

bool pressKeys(xcb_connection_t *connection, uint32_t keySymbol, int times)
{
    for (int press = 0; press < times; ++press) {
        if (!pressKey(connection, keySymbol))
            return false;
    }
    return true;
}

bool typeHeaderAndGenerateTableCode(xcb_connection_t *connection, const QByteArray &league,
                                    const QByteArray &clan1, const QByteArray &clan2)
{
    // Empty texts type nothing but the tabs still move on. Eight tabs lead from the second clan to
    // the button, which the space bar presses.
    return typeText(connection, league) && pressKey(connection, tabKey) && typeText(connection, clan1)
           && pressKey(connection, tabKey) && typeText(connection, clan2) && pressKeys(connection, tabKey, 8)
           && pressKey(connection, spaceKey);
}

bool typeTextAtOnce(xcb_connection_t *connection, const QByteArray &text)
{
    for (const char character : text) {
        // Looking up the code costs a round trip for each character, yet no event loop runs
        // between the keys.
        const xcb_keycode_t code = keycodeOf(connection, xcb_keysym_t(character));
        if (code == 0)
            return false;
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    }
    xcb_flush(connection);
    return true;
}

void clickAt(xcb_connection_t *connection, const QPoint &point)
{
    // The 0 marks the coordinates as absolute, here on the root window. The motion comes first
    // because a button event acts where the pointer stands.
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, rootOf(connection),
                        int16_t(point.x()), int16_t(point.y()), 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(connection);
    QTest::qWait(typingInterval);
}

QByteArray screenPixels(xcb_connection_t *connection, const QRect &area)
{
    XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, rootOf(connection), int16_t(area.x()),
                      int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr));
    // A rectangle reaching outside the screen is an error to the server and ends here too.
    if (!image)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()));
}

int darkPixels(xcb_connection_t *connection, const QRect &area)
{
    const QByteArray image = screenPixels(connection, area);
    const auto *pixels = reinterpret_cast<const uint32_t *>(image.constData());
    const int count = int(image.size() / 4);
    int dark = 0;
    for (int index = 0; index < count; ++index) {
        const uint32_t pixel = pixels[index];
        // All three colour bytes must be below 64: 0x3f3f3f counts, 0x403f3f does not. The top
        // byte is ignored, and a failed image counts as 0.
        if ((pixel & 0xff) < 64 && ((pixel >> 8) & 0xff) < 64 && ((pixel >> 16) & 0xff) < 64)
            ++dark;
    }
    return dark;
}

void requestClose(xcb_connection_t *connection, xcb_window_t window)
{
    // Zeroed first, since the whole event is sent, unused data fields included.
    xcb_client_message_event_t close = {};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = atom(connection, "WM_PROTOCOLS");
    close.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the message goes to the client that created the window, which then
    // decides itself whether to close.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
    xcb_flush(connection);
}

bool closeAndWait(xcb_connection_t *connection, const QByteArray &title, QProcess &program)
{
    const xcb_window_t window = viewableWindow(connection, title);
    if (window == XCB_WINDOW_NONE)
        return false;
    requestClose(connection, window);
    // The outcome of the wait is not passed on: true means that the window was found and asked,
    // not that the program ended.
    waitForProgramEnd(program, stepTimeout);
    return true;
}

bool waitForProgramEnd(QProcess &program, int timeout)
{
    return QTest::qWaitFor([&program] { return program.state() == QProcess::NotRunning; }, timeout);
}

void watchTopLevelWindows(xcb_connection_t *connection)
{
    const uint32_t rootChanges = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // This replaces the mask this connection had on the root window; those of other clients are
    // not touched. No reply is awaited, hence the flush.
    xcb_change_window_attributes(connection, rootOf(connection), XCB_CW_EVENT_MASK, &rootChanges);
    xcb_flush(connection);
}

bool anyWindowUnmapped(xcb_connection_t *connection)
{
    bool unmapped = false;
    // The queue is emptied to its end, other events being dropped, so a later call tells only of
    // what came after this one.
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        // The top bit marks events sent by another client: 0x92 becomes 0x12, the unmap notice.
        if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY)
            unmapped = true;
        free(event);
    }
    return unmapped;
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kelmtest
