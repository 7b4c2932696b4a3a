/*
 * Ignores SIGXFSZ process-wide, so an oversized write() fails with EFBIG.
 */
#include "reportsetup.h"

#include <csignal>

namespace report {

void setUpReport()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace report
