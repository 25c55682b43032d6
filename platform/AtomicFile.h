#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Replaces the file at a program path with `contents` so that readers see either the old file or
// the complete new one: the bytes go to a temporary file beside it, are flushed to disk, and only
// then renamed over the old file. A failure at any step leaves the old file untouched.
[[nodiscard]] int ReplaceFileAtomically(std::string_view path, std::string_view contents);

} // namespace quillon
