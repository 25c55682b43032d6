#pragma once

#include "ScreenDescription.h"

#include <string>
#include <string_view>
#include <vector>

// The data check of a translated description against the German one it translates: every heading,
// object, text line and tooltip the German file has is there, and every text line keeps the
// German line's placeholders (%d, %s, %e, %a, ...). Each fault is told as a data fault note that
// names the file, the object and the line.
namespace quillon {

// The placeholders of a text in order of appearance: "%" with optional flags, width and precision
// and a letter ("%d", "%2.2d", "%s"); a "%" before anything else ("50%") is none.
[[nodiscard]] std::vector<std::string> Placeholders(std::string_view text);

// Notes what `translated` (read from `path`) lacks of `german`; returns how many faults it found.
[[nodiscard]] int CheckTranslation(const ScreenDescription& german, const ScreenDescription& translated,
                                   const std::string& path);

} // namespace quillon
