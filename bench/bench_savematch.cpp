// Times storing the match editors into the selected slot while the editors
// hold 1 KB texts and while they hold 1 MB texts. The slot shares the editors'
// strings instead of copying them, so the two times should be about the same.

#include "forms.h"
#include "timing.h"
#include "umain.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int callsPerRun = 20000;
constexpr int runs = 15;

void fillEditors(qsizetype length)
{
    Form1->c1p->setText(QString(length, QLatin1Char('a')));
    Form1->c2p->setText(QString(length, QLatin1Char('b')));
    Form1->mapse->setText(QString(length, QLatin1Char('c')));
    Form1->scoree->setText(QString(length, QLatin1Char('d')));
}

// One call of savematch, as the median of runs of many calls.
kelmbench::Samples timeSavematch(qsizetype length)
{
    fillEditors(length);
    return kelmbench::repeat(
        runs,
        [length] {
        QElapsedTimer timer;
        timer.start();
        for (int call = 0; call < callsPerRun; ++call)
            Form1->savematch();
        const qint64 elapsed = timer.nsecsElapsed();
        return Form1->matchSlot(0).scores.size() == length ? elapsed : -1;
        },
        1, callsPerRun);
}

bool savematchWithSmallAndLargeTexts()
{
    kelmtest::Forms forms;
    const kelmbench::Samples small = timeSavematch(1024);
    const kelmbench::Samples large = timeSavematch(1024 * 1024);
    if (!kelmbench::printFigures("savematch, editors with 1 KB texts, one call", small)
        || !kelmbench::printFigures("savematch, editors with 1 MB texts, one call", large))
        return false;
    std::printf("ratio 1 MB / 1 KB: %.2f\n", large.medianMilliseconds() / small.medianMilliseconds());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    return kelmbench::runCases(argc, argv, {savematchWithSmallAndLargeTexts});
}
