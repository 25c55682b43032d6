#pragma once

#include "DeviceCatalogue.h"
#include "ScreenDescription.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the commands that read the device catalogue share: where the program finds the catalogue
// and the common texts of a language, as the window finds them.
namespace quillon::cli {

// The program path of "Geräte.cfg" below the program folder.
[[nodiscard]] std::string DeviceCataloguePath(std::string_view programFolder);

// The language folders the main layout names, in the window's order (0 German, 1 English, ...).
[[nodiscard]] std::vector<std::string> LanguageNames(std::string_view programFolder);
// The value of a "--language N" option: the window's language number 0..4, none for anything else.
[[nodiscard]] std::optional<int> ParseLanguageNumber(std::string_view value);
// The program path of the common texts of a language folder.
[[nodiscard]] std::string CommonTextsPath(std::string_view programFolder, std::string_view language);
// Loads the common texts of a language folder as the window does.
[[nodiscard]] int LoadCommonTexts(std::string_view programFolder, std::string_view language,
                                  ScreenDescription& texts);

// Words the reports of jobs and files (Report.h) in language `number` from its common texts;
// false when the data folder has no such language.
[[nodiscard]] bool UseReportLanguage(std::string_view programFolder, int number);

// Notes every fault of the catalogue beside the program (DataFaults.h): a file that cannot be
// read or holds no device type, the faults of its lines, and record data that cannot show as
// meant in some language. Returns how many it found.
[[nodiscard]] int CheckDeviceCatalogueFile(std::string_view programFolder);

} // namespace quillon::cli
