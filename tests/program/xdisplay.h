#ifndef KELMTEST_XDISPLAY_H
#define KELMTEST_XDISPLAY_H

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

// What the tests that start the built program share: an Xvfb display of
// their own, and finding, typing into, clicking into and closing the
// program's windows through the X server, as a user does.
namespace kelmtest {

// The titles of the program's windows; its message boxes bear the
// application's.
inline const QByteArray mainWindowTitle = "Kelm War Tabellentool";
inline const QByteArray codeWindowTitle = "Tabellencode";
inline const QByteArray boxTitle = "kelm_ttool";

// Milliseconds the program may take to come up, and to answer a step of the
// user once it is up.
constexpr int startTimeout = 30000;
constexpr int stepTimeout = 10000;

// Symbols of the keys the tests press.
constexpr uint32_t tabKey = 0xff09;
constexpr uint32_t returnKey = 0xff0d;
constexpr uint32_t spaceKey = 0x20;
constexpr uint32_t backspaceKey = 0xff08;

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

    // Starts the server, with further arguments such as -br for a black root
    // window, and returns whether it came up.
    bool start(const QStringList &serverArguments = QStringList());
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

// A reply of the X server, freed as xcb asks.
struct XcbReplyDeleter
{
    void operator()(void *reply) const { free(reply); }
};
template<typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbReplyDeleter>;

XcbConnection connectTo(const XDisplay &display);

// A program as started from a terminal of a desktop session on the display,
// with the session's runtime directory.
QProcessEnvironment programEnvironment(const XDisplay &display, const QString &runtimeDirectory);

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

// Where the viewable top-level window with this title stands on the screen
// and the size of its client area; a null rectangle while there is none.
QRect windowGeometry(xcb_connection_t *connection, const QByteArray &title);

// Whether the keyboard focus is in the viewable window with this title, so
// that keys typed now go to it.
bool hasKeyboardFocus(xcb_connection_t *connection, const QByteArray &title);

// Said when a key the test presses is missing.
constexpr char keyMissing[] = "a key the test presses is not on the display's keyboard";

// Presses and releases a key through the X server, as the keyboard does, at a
// fast typist's pace; false if no key of the display's keyboard gives the
// symbol.
bool pressKey(xcb_connection_t *connection, uint32_t keySymbol);
bool typeText(xcb_connection_t *connection, const QByteArray &text);
bool pressKeys(xcb_connection_t *connection, uint32_t keySymbol, int times);

// With the focus in "Liga" of the main window, types the league and the two
// clans into the header and presses "Tabellencode generieren", past the match
// editors; false if a key is missing.
bool typeHeaderAndGenerateTableCode(xcb_connection_t *connection, const QByteArray &league,
                                    const QByteArray &clan1, const QByteArray &clan2);

// Types the text without a pause between its keys, as a fast typist whose
// keys the display delivers together; false if a key is missing.
bool typeTextAtOnce(xcb_connection_t *connection, const QByteArray &text);

// Moves the pointer to the point of the screen and clicks its left button.
void clickAt(xcb_connection_t *connection, const QPoint &point);

// The pixels of the rectangle on the screen, four bytes each.
QByteArray screenPixels(xcb_connection_t *connection, const QRect &area);

// How many pixels of the rectangle on the screen are nearly black, such as
// the letters of a page.
int darkPixels(xcb_connection_t *connection, const QRect &area);

// Asks the window to close, as a window manager does when the user closes it.
void requestClose(xcb_connection_t *connection, xcb_window_t window);

// Waits until the program has ended, as its state tells; false if it has not
// within the time. The end may have been taken in already while the event
// loop ran, as it does while a key is typed, and waitForFinished() then
// answers false at once, as for a program that has not ended.
bool waitForProgramEnd(QProcess &program, int timeout);

// Asks the viewable window with this title to close and waits for the
// program to end; false if there is no such window.
bool closeAndWait(xcb_connection_t *connection, const QByteArray &title, QProcess &program);

// Asks the display to tell the connection of the changes of the root
// window's children, such as a top-level window being unmapped.
void watchTopLevelWindows(xcb_connection_t *connection);

// Whether the display has told of a window being unmapped since the
// connection began to watch the top-level windows.
bool anyWindowUnmapped(xcb_connection_t *connection);

QByteArray fileContent(const QString &path);

} // namespace kelmtest

#endif // KELMTEST_XDISPLAY_H
