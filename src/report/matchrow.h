#ifndef KELM_REPORT_MATCHROW_H
#define KELM_REPORT_MATCHROW_H

#include <QString>

namespace report {

// The data of one match as both generators read it from the match store.
struct MatchRow
{
    bool is2on2 = false;
    QString players1;
    QString players2;
    QString maps;
    QString scores;
};

} // namespace report

#endif // KELM_REPORT_MATCHROW_H
