/*
 * Keeps one dialog filter per file kind. The filters start with the German wording and are
 * replaced from the common texts when a language is chosen.
 */
#include "FileFilters.h"

#include <array>

namespace quillon {
namespace {

struct Filter {
    const char* german;
    const char* pattern;
};

constexpr std::array<Filter, 3> kFilters = {{
    {"Hex-File (*.hex)", "(*.hex)"},
    {"Umweltsensor (*.uwshex)", "(*.uwshex)"},
    {"CSV-File (*.csv)", "(*.csv)"},
}};

std::array<std::string, kFilters.size()>& Filters()
{
    // Filled with the German entries on first use, so FileFilter already answers before
    // UseFileFilters runs.
    static std::array<std::string, kFilters.size()> filters = [] {
        std::array<std::string, kFilters.size()> german;
        for (std::size_t k = 0; k < kFilters.size(); ++k)
            german[k] = kFilters[k].german;
        return german;
    }();
    return filters;
}

} // namespace

std::string FileFilter(FileKind kind)
{
    // The kind's value is the index: CentralImage 0, SensorImage 1, OverviewCsv 2, in the order of
    // kFilters.
    return Filters()[static_cast<std::size_t>(kind)];
}

void UseFileFilters(const ScreenDescription& commonTexts)
{
    const bool described = commonTexts.GetObject(kFileFiltersObject) != nullptr;
    for (std::size_t k = 0; k < kFilters.size(); ++k) {
        const std::string line = described ? commonTexts.GetText(kFileFiltersObject, static_cast<int>(k)) : "";
        // A line must still offer the files of its kind.
        Filters()[k] = line.find(kFilters[k].pattern) != std::string::npos ? line : kFilters[k].german;
    }
}

} // namespace quillon
