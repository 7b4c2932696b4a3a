#ifndef KELM_REPORT_PREVIEWLINES_H
#define KELM_REPORT_PREVIEWLINES_H

#include "tableformat.h"

namespace report {

// The HTML table of the preview; a comma between two players becomes "<br>".
extern const TableFormat previewFormat;

} // namespace report

#endif // KELM_REPORT_PREVIEWLINES_H
