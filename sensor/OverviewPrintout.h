#pragma once

#include "SensorOverview.h"

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// What the overview's printout says, page by page, before anything is laid out: the page frame's
// texts, one section per named group (its settings, its receivers, a closing line) and the list
// of all receivers. Texts come from object 5 of the overview's description (Windows-1252).
namespace quillon {

class CSpeicherManager;
class ScreenDescription;

// Columns 1..4 of the overview: group name, setting, state, value.
using PrintedRow = std::array<std::string, 4>;

struct PrintedGroup {
    std::string heading;
    std::vector<PrintedRow> rows;
    std::string receiversCaption;
    std::vector<std::string> receivers;
    std::string closing;
};

struct PrintedReceiver {
    std::string group; // the group's saved name, or the text for "in no group"
    std::string line;  // running number, description, type name and address
};

struct OverviewPrintout {
    std::string documentName;
    std::string pageHeading;
    std::string dateLine;
    std::string pageText; // "%a" page number, "%b" page count
    std::vector<PrintedGroup> groups;
    std::string receiversHeading;
    std::vector<PrintedReceiver> receivers;
};

// `rows`: the overview as listed; `fromSensorOrFile`: the image holds data read from the sensor
// or a file (not only the defaults); `now`: the local time for the date line.
[[nodiscard]] OverviewPrintout BuildOverviewPrintout(CSpeicherManager& manager, std::string_view sensorCodeText,
                                                     const DescribeCode& describe, const ScreenDescription& texts,
                                                     const std::vector<OverviewRow>& rows, bool fromSensorOrFile,
                                                     const std::tm& now);

// The page text of page `page` of `count`.
[[nodiscard]] std::string PageNumberText(const OverviewPrintout& printout, int page, int count);

} // namespace quillon
