#ifndef KELMTEST_XDISPLAY_H
#define KELMTEST_XDISPLAY_H

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace kelmtest {

// An Xvfb display of its own for a test, 1280 x 1024, kept running between
// the programs the test starts: without -noreset it would reset when its last
// client leaves and refuse the next one meanwhile.
class XDisplay
{
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    // Starts the server and returns whether it came up.
    bool start();
    QString name() const;

private:
    QProcess m_server;
    QString m_name;
};

struct XcbDisconnecter
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnecter>;

XcbConnection connectTo(const XDisplay &display);

xcb_window_t rootOf(xcb_connection_t *connection);
xcb_atom_t atom(xcb_connection_t *connection, const char *name);

// A property of a window: its bytes, or its 32-bit values (windows, atoms,
// numbers).
QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name);
std::vector<uint32_t> values(xcb_connection_t *connection, xcb_window_t window, const char *name);

// The viewable top-level window with this title on a display without a
// window manager, or none.
xcb_window_t viewableWindow(xcb_connection_t *connection, const QByteArray &title);

// The client window with this title among those a window manager manages.
xcb_window_t managedWindow(xcb_connection_t *connection, const QByteArray &title);

// Presses and releases a key through the X server, as the keyboard does, at a
// fast typist's pace; lower-case letters are their own key symbols.
void pressKey(xcb_connection_t *connection, uint32_t keySymbol);
void typeText(xcb_connection_t *connection, const QByteArray &text);

// Asks the window to close, as a window manager does when the user closes it.
void requestClose(xcb_connection_t *connection, xcb_window_t window);

} // namespace kelmtest

#endif // KELMTEST_XDISPLAY_H
