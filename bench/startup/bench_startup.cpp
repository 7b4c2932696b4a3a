// Times the start of the program from outside, as a user sees it: on an Xvfb
// display of its own, from starting the process until its main window is on
// screen, drawn, and has the keyboard focus, so that a key typed then goes to
// it. Against the same for two floors started on the same display in the
// same run, in turns: a bare window that holds a QWebEngineView, and a plain
// Qt Widgets window with one edit. A second after each window is up the
// memory of its process is read, and that of the process with the helper
// processes it started. Prints the median of every figure and the ratios of
// the medians.
//
//     bench_startup [rounds]        (9 rounds unless given)

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "xdisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

using namespace kelmtest;

namespace {

constexpr int defaultRounds = 9;
constexpr int settleMilliseconds = 1000;

struct Contender
{
    const char *name;
    QString program;
    QByteArray title;
};

struct Start
{
    double mappedMs = 0;
    double upMs = 0;
    double processMegabytes = 0;
    double treeMegabytes = 0;
};

bool hasFocus(xcb_connection_t *connection, xcb_window_t window)
{
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return focus && focus->focus == window;
}

// Whether the window shows anything but the display's black: a window not
// yet drawn shows the black root behind it.
bool isDrawn(xcb_connection_t *connection, xcb_window_t window)
{
    XcbReply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!size)
        return false;
    XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, size->width, size->height, ~0u),
        nullptr));
    if (!image)
        return false;
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
    const int count = xcb_get_image_data_length(image.get()) / 4;
    return std::any_of(pixels, pixels + count, [](uint32_t pixel) { return (pixel & 0xffffff) != 0; });
}

// A line of /proc/PID/FILE that starts with key, in kilobytes.
double kilobytes(qint64 pid, const char *file, const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// The processes that pid started, and theirs.
std::vector<qint64> descendants(qint64 pid)
{
    std::vector<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    std::vector<std::pair<qint64, qint64>> parents;
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (number)
            parents.emplace_back(candidate, qint64(kilobytes(candidate, "status", "PPid:")));
    }
    std::vector<qint64> open{pid};
    while (!open.empty()) {
        const qint64 parent = open.back();
        open.pop_back();
        for (const auto &[child, itsParent] : parents) {
            if (itsParent == parent) {
                found.push_back(child);
                open.push_back(child);
            }
        }
    }
    return found;
}

// Starts the contender and returns its figures; false if its window did not
// come up.
bool startOnce(xcb_connection_t *connection, const Contender &contender,
               const QProcessEnvironment &environment, Start &start)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(contender.program, QStringList());
    if (!process.waitForStarted())
        return false;

    // Looked up afresh every time: a window may be replaced by a new one.
    xcb_window_t window = XCB_WINDOW_NONE;
    while (timer.elapsed() < startTimeout) {
        window = viewableWindow(connection, contender.title);
        if (window != XCB_WINDOW_NONE && start.mappedMs == 0)
            start.mappedMs = double(timer.nsecsElapsed()) / 1e6;
        if (window != XCB_WINDOW_NONE && hasFocus(connection, window) && isDrawn(connection, window)) {
            start.upMs = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    if (start.upMs == 0) {
        process.kill();
        process.waitForFinished();
        return false;
    }

    QThread::msleep(settleMilliseconds);
    const qint64 pid = process.processId();
    start.processMegabytes = kilobytes(pid, "status", "VmRSS:") / 1024;
    start.treeMegabytes = kilobytes(pid, "smaps_rollup", "Pss:") / 1024;
    for (const qint64 helper : descendants(pid))
        start.treeMegabytes += kilobytes(helper, "smaps_rollup", "Pss:") / 1024;

    requestClose(connection, window);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template<typename Figure>
std::vector<double> figures(const std::vector<Start> &starts, Figure figure)
{
    std::vector<double> values;
    for (const Start &start : starts)
        values.push_back(start.*figure);
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : defaultRounds;

    // The display keeps running between the programs: without -noreset it
    // would reset when its last client leaves. Its root is black, which no
    // drawn window of these is.
    XDisplay display;
    if (!display.start({QStringLiteral("-br")})) {
        std::fprintf(stderr, "Xvfb cannot be started\n");
        return 1;
    }
    const XcbConnection displayConnection = connectTo(display);
    xcb_connection_t *connection = displayConnection.get();
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "the display %s cannot be reached\n", qPrintable(display.name()));
        return 1;
    }

    // All three as started from a terminal of a desktop session on the
    // display, with the Chromium settings the program gives itself and
    // without Qt WebEngine's report of its start.
    QTemporaryDir runtimeDirectory;
    QProcessEnvironment environment = programEnvironment(display, runtimeDirectory.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.webenginecontext.info=false"));
    if (!environment.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                           geteuid() == 0 ? QStringLiteral("--disable-gpu --log-level=3 --no-sandbox")
                                          : QStringLiteral("--disable-gpu --log-level=3"));

    const std::vector<Contender> contenders = {
        {"program", QStringLiteral(KELM_PROGRAM), mainWindowTitle},
        {"bare web view", QStringLiteral(KELM_FLOOR_WEBVIEW), QByteArrayLiteral("Floor: web view")},
        {"plain window", QStringLiteral(KELM_FLOOR_PLAINWINDOW), QByteArrayLiteral("Floor: plain window")},
    };
    std::vector<std::vector<Start>> starts(contenders.size());
    // One start of each, untimed, so that every file is in the page cache.
    for (const Contender &contender : contenders) {
        Start ignored;
        if (!startOnce(connection, contender, environment, ignored)) {
            std::fprintf(stderr, "%s: its window did not come up\n", contender.name);
            return 1;
        }
    }
    // In turns, each round starting with the next one, so that none always
    // follows the same other.
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
            const std::size_t which = (std::size_t(round) + turn) % contenders.size();
            Start start;
            if (!startOnce(connection, contenders[which], environment, start)) {
                std::fprintf(stderr, "%s: its window did not come up\n", contenders[which].name);
                return 1;
            }
            starts[which].push_back(start);
        }
    }

    std::printf("Start until the window is drawn and has the focus, %d rounds, medians\n", rounds);
    std::printf("%-15s %12s %12s %12s %14s\n", "", "mapped", "up", "memory", "with helpers");
    std::vector<double> up;
    std::vector<double> memory;
    for (std::size_t which = 0; which < contenders.size(); ++which) {
        const std::vector<Start> &runs = starts[which];
        up.push_back(median(figures(runs, &Start::upMs)));
        memory.push_back(median(figures(runs, &Start::processMegabytes)));
        std::printf("%-15s %9.1f ms %9.1f ms %9.1f MB %11.1f MB\n", contenders[which].name,
                    median(figures(runs, &Start::mappedMs)), up.back(), memory.back(),
                    median(figures(runs, &Start::treeMegabytes)));
    }
    std::vector<double> roundRatios;
    for (int round = 0; round < rounds; ++round)
        roundRatios.push_back(starts[0][std::size_t(round)].upMs / starts[1][std::size_t(round)].upMs);
    std::printf("program / bare web view: up %.2f (median of the rounds' ratios %.2f), memory %.2f\n",
                up[0] / up[1], median(roundRatios), memory[0] / memory[1]);
    std::printf("plain window / bare web view: up %.2f\n", up[2] / up[1]);
    std::printf("program / plain window: up %.2f\n", up[0] / up[2]);
    return 0;
}
