// Preloaded into a program by bench_startup (LD_PRELOAD) to watch its event
// loop: from the moment the application object exists, a timer that fires
// every millisecond on the GUI thread notes every gap between two of its
// ticks of more than twice that, since the event loop was blocked for that
// long, and writes it as one line to the file that KELM_BLOCK_LOG names: when
// the block began and ended, in nanoseconds of the monotonic clock, which
// bench_startup reads too. The processes the program starts are not watched.

#include <QBasicTimer>
#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>

#include <cstdio>
#include <ctime>

namespace {

constexpr int tickMilliseconds = 1;
constexpr long long reportedGapNanoseconds = 2'000'000;

long long monotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

class EventLoopWatch : public QObject
{
public:
    EventLoopWatch(FILE *log, QObject *parent)
        : QObject(parent)
        , m_log(log)
        , m_lastTick(monotonicNanoseconds())
    {
        m_timer.start(tickMilliseconds, Qt::PreciseTimer, this);
    }

    ~EventLoopWatch() override { std::fclose(m_log); }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return QObject::timerEvent(event);
        const long long now = monotonicNanoseconds();
        if (now - m_lastTick > reportedGapNanoseconds) {
            std::fprintf(m_log, "%lld %lld\n", m_lastTick, now);
            std::fflush(m_log);
        }
        m_lastTick = now;
    }

private:
    FILE *m_log;
    QBasicTimer m_timer;
    long long m_lastTick;
};

void startWatching()
{
    const QByteArray logFile = qgetenv("KELM_BLOCK_LOG");
    if (logFile.isEmpty())
        return;
    qunsetenv("KELM_BLOCK_LOG");
    qunsetenv("LD_PRELOAD");
    FILE *log = std::fopen(logFile.constData(), "w");
    if (!log) {
        std::perror(logFile.constData());
        return;
    }
    new EventLoopWatch(log, QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatching)
