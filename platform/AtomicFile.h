#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Replaces the file at a program path with `contents` so that readers see either the old file or
// the complete new one: the bytes go to a temporary file beside it, are flushed to disk, and only
// then renamed over the old file. A failure at any step leaves the old file untouched. A symbolic
// link is followed to its file; only a regular file is replaced, keeping its mode and owner, and
// not one that is write-protected; anything else (a device, a FIFO, a folder) is refused.
[[nodiscard]] int ReplaceFileAtomically(std::string_view path, std::string_view contents);

// Whether ReplaceFileAtomically would take the path, so a caller can refuse before long work.
enum class Replaceable { Yes, NoFolder, NotAFile, Protected };
[[nodiscard]] Replaceable CheckReplaceable(std::string_view path);

} // namespace quillon
