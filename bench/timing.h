#ifndef TIMING_H
#define TIMING_H

#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <vector>

// What the benchmark programs share: timing repeated runs of one action and
// printing the figures, and running a program's cases inside the program's
// own application object.
namespace kelmbench {

// The durations of repeated runs of one action.
class Samples
{
public:
    void add(double nanoseconds);
    bool isEmpty() const;

    double medianMilliseconds() const;
    // The duration that this share of the runs (0 to 1) did not exceed.
    double percentileMilliseconds(double share) const;
    double fastestMilliseconds() const;
    double slowestMilliseconds() const;
    std::size_t size() const;

private:
    std::vector<double> sorted() const;

    std::vector<double> m_nanoseconds;
};

// One run that times itself: the nanoseconds it took, or a negative number if
// the action did not do what it should.
using TimedRun = std::function<qint64()>;

// Runs the action warmUps times untimed, then runs times; stops at the first
// failed run and then returns no samples. Each sample is divided by batch,
// for runs that repeat a short action batch times.
Samples repeat(int runs, const TimedRun &run, int warmUps = 1, int batch = 1);

// The samples of an action and of its floor, run in turns, so that a drift
// of the machine's speed meets both alike.
struct SamplesInTurns
{
    Samples action;
    Samples floor;
};
SamplesInTurns repeatInTurns(int runs, const TimedRun &run, const TimedRun &floorRun, int warmUps = 1);

// Times action as a whole; prepare runs untimed before every run.
Samples timeRuns(int runs, const std::function<void()> &action, const std::function<void()> &prepare = {});

// Prints one line: median, 95th percentile, fastest, slowest and the count.
// Returns false, after a line on stderr, if there are no samples.
bool printFigures(const char *what, const Samples &samples);

// Prints the floor's line, then the action's with the ratio of the two
// medians beside it: the action took that many times as long as the floor,
// which was timed in the same run, so the ratio says more than the times on
// a machine whose speed drifts. Returns false if either has no samples.
bool printFiguresAgainst(const char *what, const Samples &samples, const char *floorWhat,
                         const Samples &floor);

// One benchmark of a program: prints its figures, returns false on failure.
using Case = bool (*)();

// Makes the program's application object on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise) and runs the cases in order. Returns the
// exit code: 0 if every case succeeded.
int runCases(int argc, char *argv[], std::initializer_list<Case> cases);

} // namespace kelmbench

#endif // TIMING_H
