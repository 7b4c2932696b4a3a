/*
 * Turns repeated runs of an action into printed figures. A self-timed run is called repeatedly,
 * its nanoseconds gather in a Samples, and the printing functions reduce these to milliseconds or
 * microseconds. One negative duration discards the whole series, so an empty Samples stands for
 * failure from there on: printing reports it on stderr and returns false, which a case can pass on
 * to the exit code.
 */
#include "timing.h"

#include "application.h"
#include "testapplication.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelmbench {

void Samples::add(double nanoseconds)
{
    m_nanoseconds.push_back(nanoseconds);
}

bool Samples::isEmpty() const
{
    return m_nanoseconds.empty();
}

std::vector<double> Samples::sorted() const
{
    // Sorts a copy, so the samples themselves stay in the order of the runs.
    std::vector<double> values = m_nanoseconds;
    std::sort(values.begin(), values.end());
    return values;
}

double Samples::medianMilliseconds() const
{
    // Needs at least one sample, as do the percentile, fastest and slowest; the printing functions
    // check this first through hasSamples.
    const std::vector<double> values = sorted();
    const std::size_t middle = values.size() / 2;
    const double nanoseconds
        = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return nanoseconds / 1e6;
}

// The nearest-rank percentile.
double Samples::percentileMilliseconds(double share) const
{
    const std::vector<double> values = sorted();
    // With 30 runs and a share of 0.95 the rank is ceil(28.5) = 29, so index 28 is read. The clamp
    // keeps a share of 0 at rank 1 instead of stepping before the first value.
    const auto rank = std::size_t(std::ceil(share * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1] / 1e6;
}

double Samples::fastestMilliseconds() const
{
    return *std::min_element(m_nanoseconds.begin(), m_nanoseconds.end()) / 1e6;
}

double Samples::slowestMilliseconds() const
{
    return *std::max_element(m_nanoseconds.begin(), m_nanoseconds.end()) / 1e6;
}

std::size_t Samples::size() const
{
    return m_nanoseconds.size();
}

Samples repeat(int runs, const TimedRun &run, int warmUps, int batch)
{
    for (int warmUp = 0; warmUp < warmUps; ++warmUp) {
        if (run() < 0)
            return Samples();
    }
    Samples samples;
    for (int index = 0; index < runs; ++index) {
        const qint64 nanoseconds = run();
        if (nanoseconds < 0)
            return Samples();
        // A run of 5000 ns with a batch of 100 counts as one sample of 50 ns.
        samples.add(double(nanoseconds) / batch);
    }
    return samples;
}

SamplesInTurns repeatInTurns(int runs, const TimedRun &run, const TimedRun &floorRun, int warmUps)
{
    for (int warmUp = 0; warmUp < warmUps; ++warmUp) {
        if (run() < 0 || floorRun() < 0)
            return SamplesInTurns();
    }
    SamplesInTurns samples;
    for (int index = 0; index < runs; ++index) {
        const qint64 action = run();
        const qint64 floor = floorRun();
        // Checked before either is added, so both series keep the same length and equal indexes
        // belong to the same turn.
        if (action < 0 || floor < 0)
            return SamplesInTurns();
        samples.action.add(double(action));
        samples.floor.add(double(floor));
    }
    return samples;
}

Samples timeRuns(int runs, const std::function<void()> &action, const std::function<void()> &prepare)
{
    // The default warm-up of repeat applies, so prepare and action each run once more than runs
    // says.
    return repeat(runs, [&] {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        action();
        return timer.nsecsElapsed();
    });
}

namespace {

void printLine(const char *what, const Samples &samples, const char *tail)
{
    // Short actions read better in microseconds.
    const bool micro = samples.medianMilliseconds() < 1.0;
    // The unit follows this line's own median: 0.25 ms prints as 250.000 us, while a floor and its
    // action may show different units.
    const double factor = micro ? 1000.0 : 1.0;
    const char *unit = micro ? "us" : "ms";
    std::printf("%-58s median %9.3f %s   95%% %9.3f %s   (min %.3f, max %.3f, %zu runs)%s\n", what,
                samples.medianMilliseconds() * factor, unit, samples.percentileMilliseconds(0.95) * factor,
                unit, samples.fastestMilliseconds() * factor, samples.slowestMilliseconds() * factor,
                samples.size(), tail);
    std::fflush(stdout);
}

bool hasSamples(const char *what, const Samples &samples)
{
    if (samples.isEmpty())
        std::fprintf(stderr, "%s: the action failed\n", what);
    return !samples.isEmpty();
}

} // namespace

bool printFigures(const char *what, const Samples &samples)
{
    if (!hasSamples(what, samples))
        return false;
    printLine(what, samples, "");
    return true;
}

bool printFiguresAgainst(const char *what, const Samples &samples, const char *floorWhat,
                         const Samples &floor)
{
    if (!hasSamples(what, samples) || !hasSamples(floorWhat, floor))
        return false;
    const QByteArray floorLine = QByteArrayLiteral("  floor: ") + floorWhat;
    printLine(floorLine.constData(), floor, "");
    // Taken from the milliseconds of both, whatever units the lines show: 3 ms against a floor of
    // 2 ms gives 1.50.
    const QByteArray ratio
        = QByteArrayLiteral("   ratio ")
          + QByteArray::number(samples.medianMilliseconds() / floor.medianMilliseconds(), 'f', 2);
    printLine(what, samples, ratio.constData());
    return true;
}

int runCases(int argc, char *argv[], std::initializer_list<Case> cases)
{
    // Has to precede the application object, which picks its platform when constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kelmtest::setUpAsTheProgram();
    toolkit::Application application(argc, argv);
    bool succeeded = true;
    for (const Case benchmark : cases)
        succeeded = benchmark() && succeeded;
    return succeeded ? 0 : 1;
}

} // namespace kelmbench
