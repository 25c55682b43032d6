#pragma once

#include "OverviewPrintout.h"

class QPrinter;

// Puts the overview's printout on paper: every page in a frame with the heading at the top and
// the date and page number at the bottom; each named group on pages of its own (continued on the
// next page when it is long), then the pages listing all receivers. The pages are laid out once
// to count them before anything is printed.
namespace quillon {

// Returns the number of pages printed, or a failure when the document could not be started or a
// page not ended (the document is then aborted).
[[nodiscard]] int PrintOverviewPages(QPrinter& printer, const OverviewPrintout& printout);

} // namespace quillon
