#pragma once

#include "CSpeicherManager.h"
#include "HexCoverage.h"

#include <string>

namespace quillon::cli {

// Loads the central file that `write` sends into the manager (ported, as the program loads it),
// checks that its records cover every address the write sends (with `force` a gap is only
// reported) and takes a file of the program's own revision as it is. Prints why it failed.
[[nodiscard]] bool LoadWriteSource(CSpeicherManager& manager, const std::string& nativePath, WriteExtent extent,
                                   bool force);

} // namespace quillon::cli
