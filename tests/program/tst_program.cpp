#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTest>

#include <xcb/xcb.h>

#include <memory>

// Starts the built program on a display of its own, as a user would, finds
// its main window, checks where it stands and how big it is, and closes it.
class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsShowsItsWindowAndEndsWhenItIsClosed();

private:
    QProcess m_display;
    QString m_displayName;
};

namespace {

struct XcbReplyDeleter
{
    void operator()(void *reply) const { free(reply); }
};
template<typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbReplyDeleter>;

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
xcb_window_t findViewableWindow(xcb_connection_t *connection, xcb_window_t root, const QByteArray &title)
{
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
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
QRect windowGeometry(xcb_connection_t *connection, xcb_window_t root, const QByteArray &title)
{
    const xcb_window_t window = findViewableWindow(connection, root, title);
    if (window == XCB_WINDOW_NONE)
        return QRect();
    XcbReply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    XcbReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!size || !corner)
        return QRect();
    return QRect(corner->dst_x, corner->dst_y, size->width, size->height);
}

} // namespace

void TestProgram::initTestCase()
{
    m_display.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
    QVERIFY2(m_display.waitForStarted(), "Xvfb cannot be started");
    QTRY_VERIFY_WITH_TIMEOUT(m_display.canReadLine() || m_display.waitForReadyRead(100), 20000);
    m_displayName = QLatin1Char(':') + QString::fromLatin1(m_display.readLine().trimmed());
}

void TestProgram::cleanupTestCase()
{
    m_display.terminate();
    m_display.waitForFinished();
}

void TestProgram::startsShowsItsWindowAndEndsWhenItIsClosed()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KELM_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    xcb_connection_t *connection = xcb_connect(m_displayName.toLatin1().constData(), nullptr);
    QVERIFY(!xcb_connection_has_error(connection));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(connection, root, "Kelm War Tabellentool"),
                              QRect(213, 204, 900, 500), 30000);
    QVERIFY(windowGeometry(connection, root, "Tabellencode").isNull());

    // Closes the window as a window manager does when the user closes it. The
    // window may still be replaced by one for the browser view's drawing while
    // the program starts, so the request goes to whichever window is there.
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    for (int attempt = 0; attempt < 10 && program.state() == QProcess::Running; ++attempt) {
        const xcb_window_t window = findViewableWindow(connection, root, "Kelm War Tabellentool");
        if (window != XCB_WINDOW_NONE) {
            xcb_client_message_event_t close = {};
            close.response_type = XCB_CLIENT_MESSAGE;
            close.format = 32;
            close.window = window;
            close.type = protocols;
            close.data.data32[0] = deleteWindow;
            close.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char *>(&close));
            xcb_flush(connection);
        }
        program.waitForFinished(1000);
    }
    xcb_disconnect(connection);

    QVERIFY2(program.state() == QProcess::NotRunning, "the program did not end when its window was closed");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestProgram)

#include "tst_program.moc"
