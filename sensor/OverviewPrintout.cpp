/*
 * Assembles the printout's texts from object 5's lines. BuildOverviewPrintout fills the page frame
 * first, then reads the receivers and the saved group names once. It walks the listed rows and
 * makes one GroupSection for each group-starting row whose group has a name. It ends with the list
 * of receivers, each paired with its group's name. PageNumberText fills the page text later, once
 * page and count are known.
 */
#include "OverviewPrintout.h"

#include "ScreenDescription.h"
#include "ThresholdGroups.h"
#include "TextHelpers.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace quillon {
namespace {

constexpr int kPrintTexts = 5;

// Line numbers within object 5.
enum PrintText : int {
    kDocumentName = 0,
    kPageNumber = 1,
    kPageHeading = 2,
    kDateLine = 3,
    kGroupHeading = 4,
    kReceiversCaption = 5,
    kReceiverLine = 6,
    kClosingFromSensor = 7,
    kClosingDefaults = 8,
    kSensorName = 9,
    kReceiversHeading = 10,
    kInNoGroup = 11,
    kListedReceiver = 12,
};


// Each doubled backslash becomes one; the search resumes one past the kept backslash, so four
// backslashes become two, not one.
std::string SingleBackslashes(std::string text)
{
    for (std::size_t at = text.find("\\\\"); at != std::string::npos; at = text.find("\\\\", at + 1))
        text.erase(at, 1);
    return text;
}

PrintedGroup GroupSection(const ScreenDescription& texts, const std::string& name,
                          const std::vector<OverviewRow>& groupRows, const std::vector<OverviewReceiver>& receivers,
                          int group, bool fromSensorOrFile)
{
    const auto text = [&texts](int line) { return texts.GetText(kPrintTexts, line); };
    PrintedGroup section;
    section.heading = FillPlaceholders(text(kGroupHeading), {{"%a", name}});
    for (const OverviewRow& row : groupRows)
        section.rows.push_back({row.cells[1], row.cells[2], row.cells[3], row.cells[4]});
    section.receiversCaption = text(kReceiversCaption);
    // The section lists only this group's receivers that have a description.
    for (const OverviewReceiver& receiver : receivers)
        if (receiver.group == group && !receiver.description.description.empty())
            section.receivers.push_back(FillPlaceholders(text(kReceiverLine), {{"%a", receiver.description.description},
                                                                   {"%b", receiver.description.typeName},
                                                                   {"%c", receiver.address}}));
    // The closing depends on whether the data came from the sensor or a file; its doubled
    // backslashes are halved after the name is filled in.
    section.closing =
        SingleBackslashes(FillPlaceholders(text(fromSensorOrFile ? kClosingFromSensor : kClosingDefaults), {{"%a", name}}));
    return section;
}

} // namespace

OverviewPrintout BuildOverviewPrintout(CSpeicherManager& manager, std::string_view sensorCodeText,
                                       const DescribeCode& describe, const ScreenDescription& texts,
                                       const std::vector<OverviewRow>& rows, bool fromSensorOrFile,
                                       const std::tm& now)
{
    const auto text = [&texts](int line) { return texts.GetText(kPrintTexts, line); };
    const std::string code(sensorCodeText);
    OverviewPrintout printout;
    printout.documentName = text(kDocumentName);
    printout.pageHeading = FillPlaceholders(text(kPageHeading), {{"%a", code}});
    // tm_mon counts from 0 and tm_year from 1900, hence the offsets; minute and month are padded
    // to two digits, so hour 9 and minute 5 give "9" and "05".
    printout.dateLine = FillPlaceholders(text(kDateLine), {{"%a", FormatInt("%d", now.tm_mday)},
                                               {"%b", FormatInt("%02d", now.tm_mon + 1)},
                                               {"%c", FormatInt("%04d", now.tm_year + 1900)},
                                               {"%d", FormatInt("%d", now.tm_hour)},
                                               {"%e", FormatInt("%02d", now.tm_min)}});
    printout.pageText = text(kPageNumber);

    const std::vector<OverviewReceiver> receivers = OverviewReceivers(manager, describe);
    // Without a sensor code every name stays empty, so no group gets a section and every receiver
    // of a group is left out of the list.
    std::array<std::string, kThresholdGroupCount> names{};
    if (!sensorCodeText.empty())
        for (int group = 0; group < kThresholdGroupCount; ++group)
            names[static_cast<std::size_t>(group)] = SavedGroupName(describe, sensorCodeText, group);

    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].StartsGroup())
            continue;
        // StartsGroup guarantees column 0 is not empty; the range check comes before the name
        // lookup, so a bad number cannot index past the array.
        const int group = std::atoi(rows[row].cells[0].c_str());
        if (group < 0 || group >= kThresholdGroupCount || names[static_cast<std::size_t>(group)].empty())
            continue;
        // GroupRows takes this row and the rows up to the next group's first row.
        printout.groups.push_back(GroupSection(texts, names[static_cast<std::size_t>(group)], GroupRows(rows, row),
                                               receivers, group, fromSensorOrFile));
    }

    // The sensor name text, with the code filled in, is itself filled into the heading.
    printout.receiversHeading = FillPlaceholders(text(kReceiversHeading), {{"%a", FillPlaceholders(text(kSensorName), {{"%a", code}})}});
    // Only receivers with a description take a number, so the numbers run without gaps; a receiver
    // without one still gets an entry with an empty line.
    int listed = 0;
    for (const OverviewReceiver& receiver : receivers) {
        PrintedReceiver printed;
        // A group outside 0..4 (5 or -1) is printed with the "in no group" text.
        if (receiver.group >= 0 && receiver.group < kThresholdGroupCount) {
            printed.group = names[static_cast<std::size_t>(receiver.group)];
            if (printed.group.empty())
                continue; // its group has no name, so the printout has no page for it either
        } else {
            printed.group = text(kInNoGroup);
        }
        if (!receiver.description.description.empty())
            printed.line = FillPlaceholders(text(kListedReceiver), {{"%a", FormatInt("%d", ++listed)},
                                                        {"%b", receiver.description.description},
                                                        {"%c", receiver.description.typeName},
                                                        {"%d", receiver.address}});
        printout.receivers.push_back(std::move(printed));
    }
    return printout;
}

// Fills "%a" with the page and "%b" with the count, e.g. page 2 of 5.
std::string PageNumberText(const OverviewPrintout& printout, int page, int count)
{
    return FillPlaceholders(printout.pageText, {{"%a", FormatInt("%d", page)}, {"%b", FormatInt("%d", count)}});
}

} // namespace quillon
