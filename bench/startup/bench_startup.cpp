// Times the start of the program from outside, as a user sees it: on an Xvfb
// display of its own, from starting the process until its main window is on
// screen, drawn, and has the keyboard focus, so that a key typed then goes to
// it. Against the same for two floors started on the same display in the
// same run, in turns: a bare window that holds a QWebEngineView, and a plain
// Qt Widgets window with one edit. In the program and the plain window a key
// is typed the moment the window has the focus, and timed until its glyph is
// drawn in the edit ("Liga" in the program). A second after the window is up
// the program's preview is asked for, and timed until its table is on the
// screen. A second after that (after the window is up for the floors) the
// memory of the process is read, and that of the process with the helper
// processes it started. Each is watched from within by eventloopwatch, which
// tells of every block of its event loop: the longest after the window is up
// and before the preview is asked for, and the longest from then on, are
// printed for each. Prints the median of every figure and the ratios of the
// medians.
//
// Given the program file of another build of the program, such as one built
// before a change, it starts that one in the same turns too ("earlier"), so
// that the two are compared in one run.
//
//     bench_startup [rounds [earlier program]]        (9 rounds unless given)

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "xdisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <unistd.h>

using namespace kelmtest;

namespace {

constexpr int defaultRounds = 9;
constexpr int settleMilliseconds = 1000;

// The watched timer's tick: a gap between two ticks is a block of the event
// loop one tick shorter.
constexpr long long tickNanoseconds = 1'000'000;
constexpr uint32_t typedKey = 'm';

struct Contender
{
    const char *name;
    QString program;
    QByteArray title;
    // Within the edit that has the focus at start, in the window's
    // coordinates at a scale of 1; null where no key is typed.
    QRect editInside;
    // Where "Vorschau generieren" is and where the page's header row shows,
    // likewise; none where no preview is asked for.
    QPoint previewButton;
    QRect pageHeader;
    // The ink in editInside halfway between the edit without and with the
    // typed glyph, found before the timed rounds.
    double glyphInk = 0;
};

struct Start
{
    double mappedMs = 0;
    double upMs = 0;
    double keyDrawnMs = 0;
    double previewMs = 0;
    double startBlockMs = 0;
    double previewBlockMs = 0;
    double processMegabytes = 0;
    double treeMegabytes = 0;
};

long long monotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

QRect scaled(const QRect &area, const QRect &window)
{
    const double scale = window.width() / 900.0;
    return QRect(window.x() + int(area.x() * scale), window.y() + int(area.y() * scale),
                 int(area.width() * scale), int(area.height() * scale));
}

// How far the pixels of the rectangle on the screen are from white, summed,
// in pixels' worth of black; -1 while most of it is not drawn yet and shows
// the display's black root.
double inkOf(xcb_connection_t *connection, const QRect &area)
{
    const QByteArray image = screenPixels(connection, area);
    const auto *pixels = reinterpret_cast<const uint32_t *>(image.constData());
    const int count = int(image.size() / 4);
    double ink = 0;
    int light = 0;
    for (int index = 0; index < count; ++index) {
        const uint32_t pixel = pixels[index];
        const int grey = (int(pixel & 0xff) + int((pixel >> 8) & 0xff) + int((pixel >> 16) & 0xff)) / 3;
        ink += (255 - grey) / 255.0;
        if (grey > 200)
            ++light;
    }
    return count == 0 || light * 2 < count ? -1 : ink;
}

// The least and the most ink in the edit over a second and a half, which
// takes in both phases of the cursor's blinking.
std::pair<double, double> inkRange(xcb_connection_t *connection, const QRect &area)
{
    double least = inkOf(connection, area);
    double most = least;
    for (int look = 0; look < 30; ++look) {
        QThread::msleep(50);
        const double ink = inkOf(connection, area);
        least = std::min(least, ink);
        most = std::max(most, ink);
    }
    return {least, most};
}

// The blocks that eventloopwatch wrote, as the begin and end of each, in
// nanoseconds of the monotonic clock.
std::vector<std::pair<long long, long long>> readBlocks(const QString &logFile)
{
    std::vector<std::pair<long long, long long>> blocks;
    QFile log(logFile);
    if (!log.open(QIODevice::ReadOnly))
        return blocks;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QList<QByteArray> ends = line.split(' ');
        if (ends.size() == 2)
            blocks.emplace_back(ends[0].toLongLong(), ends[1].toLongLong());
    }
    return blocks;
}

// The longest block, in milliseconds, of the part of it that lies between from
// and to.
double longestBlock(const std::vector<std::pair<long long, long long>> &blocks, long long from, long long to)
{
    long long longest = 0;
    for (const auto &[begin, end] : blocks)
        longest = std::max(longest, std::min(end, to) - std::max(begin, from) - tickNanoseconds);
    return double(longest) / 1e6;
}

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
// come up, or its typed key or its preview was not drawn.
bool startOnce(xcb_connection_t *connection, const Contender &contender,
               const QProcessEnvironment &environment, Start &start)
{
    QTemporaryDir logDirectory;
    const QString logFile = logDirectory.filePath(QStringLiteral("blocks"));
    QProcessEnvironment watched = environment;
    watched.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELM_EVENT_LOOP_WATCH));
    watched.insert(QStringLiteral("KELM_BLOCK_LOG"), logFile);

    QProcess process;
    process.setProcessEnvironment(watched);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    const long long started = monotonicNanoseconds();
    const auto elapsedMs = [started] { return double(monotonicNanoseconds() - started) / 1e6; };
    process.start(contender.program, QStringList());
    if (!process.waitForStarted())
        return false;

    // Looked up afresh every time: a window may be replaced by a new one.
    xcb_window_t window = XCB_WINDOW_NONE;
    bool typed = contender.editInside.isNull();
    bool drawn = contender.editInside.isNull();
    long long up = 0;
    while (elapsedMs() < startTimeout && !(up && drawn)) {
        window = viewableWindow(connection, contender.title);
        if (window != XCB_WINDOW_NONE && start.mappedMs == 0)
            start.mappedMs = elapsedMs();
        const bool focused = window != XCB_WINDOW_NONE && hasFocus(connection, window);
        if (focused && !typed)
            typed = typeTextAtOnce(connection, QByteArray(1, char(typedKey)));
        if (typed && !drawn
            && inkOf(connection, scaled(contender.editInside, windowGeometry(connection, contender.title)))
                   > contender.glyphInk) {
            start.keyDrawnMs = elapsedMs();
            drawn = true;
        }
        if (focused && !up && isDrawn(connection, window)) {
            up = monotonicNanoseconds();
            start.upMs = double(up - started) / 1e6;
        }
        QThread::usleep(500);
    }
    bool shown = up && drawn;

    QThread::msleep(settleMilliseconds);
    long long asked = monotonicNanoseconds();
    if (shown && !contender.previewButton.isNull()) {
        const QRect geometry = windowGeometry(connection, contender.title);
        asked = monotonicNanoseconds();
        clickAt(connection, scaled(QRect(contender.previewButton, QSize(1, 1)), geometry).topLeft());
        const QRect header = scaled(contender.pageHeader, geometry);
        while (darkPixels(connection, header) <= 100
               && double(monotonicNanoseconds() - asked) / 1e6 < startTimeout)
            QThread::usleep(500);
        start.previewMs = double(monotonicNanoseconds() - asked) / 1e6;
        shown = start.previewMs < startTimeout;
        QThread::msleep(settleMilliseconds);
    }
    const qint64 pid = process.processId();
    start.processMegabytes = kilobytes(pid, "status", "VmRSS:") / 1024;
    start.treeMegabytes = kilobytes(pid, "smaps_rollup", "Pss:") / 1024;
    for (const qint64 helper : descendants(pid))
        start.treeMegabytes += kilobytes(helper, "smaps_rollup", "Pss:") / 1024;
    const long long measured = monotonicNanoseconds();

    if (window != XCB_WINDOW_NONE)
        requestClose(connection, window);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    const auto blocks = readBlocks(logFile);
    start.startBlockMs = longestBlock(blocks, up, asked);
    start.previewBlockMs = longestBlock(blocks, asked, measured);
    return shown;
}

// The ink in the contender's edit halfway between the edit without the
// typed glyph and with it; false if the two cannot be told apart.
bool calibrate(xcb_connection_t *connection, Contender &contender, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(contender.program, QStringList());
    QElapsedTimer timer;
    timer.start();
    while (!hasKeyboardFocus(connection, contender.title) && timer.elapsed() < startTimeout)
        QThread::msleep(10);
    QThread::msleep(settleMilliseconds);
    const QRect edit = scaled(contender.editInside, windowGeometry(connection, contender.title));
    const auto without = inkRange(connection, edit);
    typeTextAtOnce(connection, QByteArray(1, char(typedKey)));
    QThread::msleep(200);
    const auto with = inkRange(connection, edit);
    requestClose(connection, viewableWindow(connection, contender.title));
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    contender.glyphInk = (without.second + with.first) / 2;
    return without.first >= 0 && with.first > without.second + 2;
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

    // All as started from a terminal of a desktop session on the display,
    // with the Chromium settings the program gives itself unless the user
    // sets them, and without Qt WebEngine's report of its start. The program
    // adds what it adds to the user's settings; the bare web view runs
    // without the sandbox as root, as it must, but with Chromium's zygote.
    QTemporaryDir runtimeDirectory;
    QProcessEnvironment environment = programEnvironment(display, runtimeDirectory.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.webenginecontext.info=false"));
    if (!environment.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                           geteuid() == 0 ? QStringLiteral("--disable-gpu --log-level=3 --no-sandbox")
                                          : QStringLiteral("--disable-gpu --log-level=3"));

    const Contender program = {"program",
                               QStringLiteral(KELM_PROGRAM),
                               mainWindowTitle,
                               QRect(12, 51, 60, 15),
                               QPoint(648, 476),
                               QRect(410, 32, 479, 40),
                               0};
    std::vector<Contender> contenders = {
        program,
        {"bare web view", QStringLiteral(KELM_FLOOR_WEBVIEW), QByteArrayLiteral("Floor: web view"), QRect(),
         QPoint(), QRect(), 0},
        {"plain window", QStringLiteral(KELM_FLOOR_PLAINWINDOW), QByteArrayLiteral("Floor: plain window"),
         QRect(14, 14, 60, 15), QPoint(), QRect(), 0},
    };
    if (argc > 2) {
        Contender earlier = program;
        earlier.name = "earlier";
        earlier.program = QString::fromLocal8Bit(argv[2]);
        contenders.push_back(earlier);
    }
    // Each with an edit started once to see how much ink the typed glyph
    // adds, and each once more, untimed, so that every file is in the page
    // cache.
    for (Contender &contender : contenders) {
        if (!contender.editInside.isNull() && !calibrate(connection, contender, environment)) {
            std::fprintf(stderr, "%s: the typed glyph cannot be told in its edit\n", contender.name);
            return 1;
        }
        Start ignored;
        if (!startOnce(connection, contender, environment, ignored)) {
            std::fprintf(stderr, "%s: its window, its typed key or its preview did not come up\n",
                         contender.name);
            return 1;
        }
    }
    // In turns, each round starting with the next one, so that none always
    // follows the same other.
    std::vector<std::vector<Start>> starts(contenders.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
            const std::size_t which = (std::size_t(round) + turn) % contenders.size();
            Start start;
            if (!startOnce(connection, contenders[which], environment, start)) {
                std::fprintf(stderr, "%s: its window, its typed key or its preview did not come up\n",
                             contenders[which].name);
                return 1;
            }
            starts[which].push_back(start);
        }
    }

    std::printf("Start until the window is drawn and has the focus, a key typed then until it is drawn,\n"
                "the preview asked for a second later until it is drawn, the longest block of the\n"
                "event loop after the window is up and from the preview on; %d rounds, medians\n",
                rounds);
    std::printf("%-15s %10s %10s %10s %10s %10s %10s %10s %13s\n", "", "mapped", "up", "key drawn", "block",
                "preview", "block", "memory", "with helpers");
    std::vector<std::vector<double>> medians;
    for (std::size_t which = 0; which < contenders.size(); ++which) {
        const std::vector<Start> &runs = starts[which];
        std::vector<double> row;
        for (double Start::*figure :
             {&Start::mappedMs, &Start::upMs, &Start::keyDrawnMs, &Start::startBlockMs, &Start::previewMs,
              &Start::previewBlockMs, &Start::processMegabytes, &Start::treeMegabytes})
            row.push_back(median(figures(runs, figure)));
        std::printf("%-15s %7.1f ms %7.1f ms %7.1f ms %7.1f ms %7.1f ms %7.1f ms %7.1f MB %10.1f MB\n",
                    contenders[which].name, row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7]);
        medians.push_back(row);
    }
    enum Column { Up = 1, KeyDrawn, StartBlock, Preview, PreviewBlock, Memory, Tree };
    const std::size_t webView = 1;
    const std::size_t plainWindow = 2;
    // The program, and the earlier build where there is one, against the
    // floors.
    for (std::size_t which = 0; which < contenders.size(); which += 3) {
        const char *name = contenders[which].name;
        const std::vector<double> &own = medians[which];
        std::vector<double> roundRatios;
        std::vector<double> keyRatios;
        for (std::size_t round = 0; round < std::size_t(rounds); ++round) {
            roundRatios.push_back(starts[which][round].upMs / starts[webView][round].upMs);
            keyRatios.push_back(starts[which][round].keyDrawnMs / starts[plainWindow][round].keyDrawnMs);
        }
        std::printf("%s / bare web view: up %.2f (median of the rounds' ratios %.2f), memory %.2f, "
                    "with helpers %.2f\n",
                    name, own[Up] / medians[webView][Up], median(roundRatios),
                    own[Memory] / medians[webView][Memory], own[Tree] / medians[webView][Tree]);
        std::printf("%s / plain window: up %.2f, key drawn %.2f (median of the rounds' ratios %.2f)\n", name,
                    own[Up] / medians[plainWindow][Up], own[KeyDrawn] / medians[plainWindow][KeyDrawn],
                    median(keyRatios));
        const auto longest = [&starts, which](double Start::*figure) {
            const std::vector<double> values = figures(starts[which], figure);
            return *std::max_element(values.begin(), values.end());
        };
        std::printf("%s's longest block after the window is up: median %.1f ms, in all rounds %.1f ms "
                    "(bare web view %.1f ms, plain window %.1f ms); from the preview on: median %.1f ms, "
                    "in all rounds %.1f ms\n",
                    name, own[StartBlock], longest(&Start::startBlockMs), medians[webView][StartBlock],
                    medians[plainWindow][StartBlock], own[PreviewBlock], longest(&Start::previewBlockMs));
    }
    std::printf("plain window / bare web view: up %.2f\n", medians[plainWindow][Up] / medians[webView][Up]);
    return 0;
}
