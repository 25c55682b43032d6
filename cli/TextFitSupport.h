#pragma once

#include <string>

// The window's text-fit check for check-data, where the command line is built with the window:
// run offscreen, with a shared data folder of its own so that nothing the user keeps (start
// language, column widths, names) is read or changed.
namespace quillon {
class CSpeicherManager;
}

namespace quillon::cli {

// Notes every text that does not fit (DataFaults.h); returns how many. Without the window built in,
// checks nothing.
[[nodiscard]] int CheckTextFitOffscreen(const std::string& programFolder, CSpeicherManager& manager);

} // namespace quillon::cli
