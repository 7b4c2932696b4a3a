#ifndef KELM_REPORT_TABLECODE_H
#define KELM_REPORT_TABLECODE_H

#include "tableformat.h"

namespace report {

// The forum table code. A players cell is one line that holds a CR LF pair
// for every comma of the players text.
extern const TableFormat tableCodeFormat;

} // namespace report

#endif // KELM_REPORT_TABLECODE_H
