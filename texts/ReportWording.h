#pragma once

#include "ScreenDescription.h"

#include <string>
#include <vector>

// Where a language's common texts hold the words of the reports (Report.h): object 9, line n for
// report n.
namespace quillon {

inline constexpr int kReportTextsObject = 9;

// The report lines of `commonTexts` with their line breaks; empty when the texts are not loaded.
[[nodiscard]] std::vector<std::string> ReportWordingOf(const ScreenDescription& commonTexts);

} // namespace quillon
