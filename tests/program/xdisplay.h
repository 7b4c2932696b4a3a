#ifndef KELM_TESTS_XDISPLAY_H
#define KELM_TESTS_XDISPLAY_H

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// What the tests that start the built program share: an Xvfb display of
// their own, and finding, typing into, clicking into and closing the
// program's windows through the X server, as a user does.
namespace xdisplay {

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

// An Xvfb display of 1280 x 1024 that keeps running between the programs:
// without -noreset it would reset when its last client leaves and refuse the
// next one meanwhile.
class Display
{
public:
    // Starts the display; false if it does not come up.
    bool start();
    ~Display();

    QString name() const;
    XcbConnection connect() const;
    // A program as started from a terminal of a desktop session on the
    // display.
    QProcessEnvironment programEnvironment() const;

private:
    QProcess m_server;
    QString m_name;
    QTemporaryDir m_runtimeDirectory;
};

xcb_window_t rootOf(xcb_connection_t *connection);
xcb_atom_t atom(xcb_connection_t *connection, const char *name);
QByteArray windowName(xcb_connection_t *connection, xcb_window_t window);

// The viewable top-level window with this title, or none.
xcb_window_t findViewableWindow(xcb_connection_t *connection, const QByteArray &title);

// Where the viewable top-level window with this title stands on the screen
// and the size of its client area; a null rectangle while there is none.
QRect windowGeometry(xcb_connection_t *connection, const QByteArray &title);

// Whether the keyboard focus is in the viewable window with this title, so
// that keys typed now go to it.
bool hasKeyboardFocus(xcb_connection_t *connection, const QByteArray &title);

// Said when a key the test presses is missing.
constexpr char keyMissing[] = "a key the test presses is not on the display's keyboard";

// Presses and releases a key through the X server, as the keyboard does;
// false if no key of the display's keyboard gives the symbol.
[[nodiscard]] bool pressKey(xcb_connection_t *connection, xcb_keysym_t symbol);

// Types lower-case letters and digits, whose key symbols are their codes;
// false if a key is missing.
[[nodiscard]] bool typeText(xcb_connection_t *connection, const QByteArray &text);

[[nodiscard]] bool pressKeys(xcb_connection_t *connection, xcb_keysym_t symbol, int times);

// Types the text without a pause between its keys, as a fast typist whose
// keys the display delivers together; false if a key is missing.
[[nodiscard]] bool typeTextAtOnce(xcb_connection_t *connection, const QByteArray &text);

// Moves the pointer to the point of the screen and clicks its left button.
void clickAt(xcb_connection_t *connection, const QPoint &point);

// The pixels of the rectangle on the screen, four bytes each.
QByteArray screenPixels(xcb_connection_t *connection, const QRect &area);

// How many pixels of the rectangle on the screen are nearly black, such as
// the letters of a page.
int darkPixels(xcb_connection_t *connection, const QRect &area);

// Asks the window with this title to close, as a window manager does when
// the user closes it, and waits for the program to end; false if there is no
// such window.
[[nodiscard]] bool closeAndWait(xcb_connection_t *connection, const QByteArray &title, QProcess &program);

// Whether the display has told of a window being unmapped since the
// connection asked for the changes of the root window's children.
bool anyWindowUnmapped(xcb_connection_t *connection);

QByteArray fileContent(const QString &path);

} // namespace xdisplay

#endif // KELM_TESTS_XDISPLAY_H
