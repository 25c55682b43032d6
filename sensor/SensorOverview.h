#pragma once

#include "DeviceDescription.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The sensor overview in words: for every named threshold group its conditions, one setting per
// row, and the receivers the sensor switches for it. The window's overview page, its printout and
// "quillon-cli sensor-overview" all show what is built here. Texts are Windows-1252, worded by the
// overview's description (object 2 for the rows, object 5 for the printout).
namespace quillon {

class CSpeicherManager;
class ScreenDescription;

// Names a radio code, from any source or only by the name the user saved for it.
using DescribeCode = std::function<DeviceDescription(uint32_t code, NameSource source)>;

inline constexpr int kOverviewColumns = 5;
// Column 0 holds the group number 0..4 in the first row of a group only, column 1 the group's
// name there; columns 2..4 name a setting, say whether it is active and give its value.
struct OverviewRow {
    std::array<std::string, kOverviewColumns> cells;

    [[nodiscard]] bool StartsGroup() const { return !cells[0].empty(); }
    friend bool operator==(const OverviewRow&, const OverviewRow&) = default;
};

// The code of threshold group 0..4 as the saved names know it: the sensor code text ("69 0A 1B")
// followed by " 0A" .. " 0E".
[[nodiscard]] uint32_t ThresholdGroupKey(std::string_view sensorCodeText, int group);
// The name saved for the group; empty when it has none.
[[nodiscard]] std::string SavedGroupName(const DescribeCode& describe, std::string_view sensorCodeText, int group);

// The rows of every named group, each group closed by an empty row; none without a sensor code.
[[nodiscard]] std::vector<OverviewRow> BuildOverviewRows(CSpeicherManager& manager, std::string_view sensorCodeText,
                                                         const DescribeCode& describe,
                                                         const ScreenDescription& texts);

// The rows of the group that starts at row `first` (up to the next group's first row).
[[nodiscard]] std::vector<OverviewRow> GroupRows(const std::vector<OverviewRow>& rows, std::size_t first);

// A receiver of the sensor's code list as the overview names it.
struct OverviewReceiver {
    int entry = 0;          // position in the code list
    int group = 0;          // threshold group 0..4, 5 for none, -1 without a group area
    std::string address;    // "6A 01 02"
    DeviceDescription description;
};

// Every entry of the code list that names a receiver, named with the channel byte cleared;
// `description.quality` is Unknown for one nothing names.
[[nodiscard]] std::vector<OverviewReceiver> OverviewReceivers(CSpeicherManager& manager,
                                                              const DescribeCode& describe);

} // namespace quillon
