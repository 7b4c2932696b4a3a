// Times storing the match editors into the selected slot while the editors
// hold 1 KB texts and while they hold 1 MB texts. The slot shares the editors'
// strings instead of copying them, so the two times should be about the same.

#include "forms.h"
#include "toolkit/application.h"
#include "umain.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int callsPerRepeat = 20000;
constexpr int repeats = 15;

void fillEditors(qsizetype length)
{
    Form1->c1p->setText(QString(length, QLatin1Char('a')));
    Form1->c2p->setText(QString(length, QLatin1Char('b')));
    Form1->mapse->setText(QString(length, QLatin1Char('c')));
    Form1->scoree->setText(QString(length, QLatin1Char('d')));
}

double medianNanosecondsPerCall()
{
    for (int call = 0; call < callsPerRepeat; ++call)
        Form1->savematch();

    std::vector<double> perCall;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        for (int call = 0; call < callsPerRepeat; ++call)
            Form1->savematch();
        perCall.push_back(double(timer.nsecsElapsed()) / callsPerRepeat);
    }
    const auto middle = perCall.begin() + perCall.size() / 2;
    std::nth_element(perCall.begin(), middle, perCall.end());
    return *middle;
}

double measure(qsizetype length)
{
    fillEditors(length);
    const double nanoseconds = medianNanosecondsPerCall();
    if (Form1->matchSlot(0).scores.size() != length)
        std::fprintf(stderr, "the slot does not hold the editors' texts\n");
    return nanoseconds;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::Application application(argc, argv);
    kelmtest::Forms forms;

    const double small = measure(1024);
    const double large = measure(1024 * 1024);
    std::printf("savematch, editors with 1 KB texts: %8.1f ns per call (median of %d x %d calls)\n",
                small, repeats, callsPerRepeat);
    std::printf("savematch, editors with 1 MB texts: %8.1f ns per call (median of %d x %d calls)\n",
                large, repeats, callsPerRepeat);
    std::printf("ratio 1 MB / 1 KB: %.2f\n", large / small);
    return 0;
}
