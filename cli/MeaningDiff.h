#pragma once

#include <string>
#include <string_view>
#include <vector>

// The differences between two dump listings, line by line, each line read within the lines above
// it that it is indented under ("slot 2" > "block B: ..."), so a change shows where it belongs.
namespace quillon::cli {

// The lines of `after` missing in `before` ("+ "), of `before` missing in `after` ("- "), in
// listing order, each run after the lines it belongs under ("  "); empty when both list the same.
[[nodiscard]] std::vector<std::string> MeaningDiff(std::string_view before, std::string_view after);

} // namespace quillon::cli
