#ifndef KELM_REPORT_REPLACEALL_H
#define KELM_REPORT_REPLACEALL_H

#include <QString>

namespace report {

// Returns a copy of text in which every occurrence of search, found from left
// to right and compared exactly, is replaced; occurrences never overlap.
QString ReplaceAll(const QString &text, const QString &search, const QString &replacement);

} // namespace report

#endif // KELM_REPORT_REPLACEALL_H
