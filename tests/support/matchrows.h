#ifndef KELM_TESTSUPPORT_MATCHROWS_H
#define KELM_TESTSUPPORT_MATCHROWS_H

#include "matchrow.h"

#include <QString>

// Comparing match rows in tests, with a failing comparison naming every field.
namespace report {

bool operator==(const MatchRow &left, const MatchRow &right);
bool operator!=(const MatchRow &left, const MatchRow &right);

// What QCOMPARE prints for a row.
char *toString(const MatchRow &row);

} // namespace report

namespace kelmtest {

// The row on one line, kind first as the kind selector names it, the texts
// after it in their order, separated by "|".
QString rowText(const report::MatchRow &row);

} // namespace kelmtest

#endif // KELM_TESTSUPPORT_MATCHROWS_H
