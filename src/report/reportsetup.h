#ifndef KELM_REPORT_REPORTSETUP_H
#define KELM_REPORT_REPORTSETUP_H

namespace report {

// Sets the process up for the report layer; main() calls it first thing.
// A write beyond the process's file-size limit (as prlimit --fsize sets)
// then fails, as on a full disk, instead of ending the process with SIGXFSZ:
// the preview file's writer gives StreamWriteError and the program goes on.
void setUpReport();

} // namespace report

#endif // KELM_REPORT_REPORTSETUP_H
