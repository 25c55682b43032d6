/*
 * Prints the configuration held by a loaded manager in readable form. It lists each device slot in
 * use with its name, type, address and two time blocks, then each group with its label, options,
 * members and two time sets. PrintDeviceSlots and PrintGroupsByMeaning are the entry points. Each
 * loads its records through the manager, one slot or group at a time, and hands the decoded week
 * programs to the helpers in the unnamed namespace, which turn modes, day sets and time words into
 * text. A slot block or group whose data cannot be read is noted or skipped, so the rest of the
 * listing still prints.
 */
#include "DumpMeaning.h"

#include "CSpeicherManager.h"
#include "DeviceCatalogue.h"
#include "DeviceSlots.h"
#include "DeviceWeek.h"
#include "GroupEntry.h"
#include "GroupWeek.h"
#include "ImageFileSupport.h"
#include "ScreenDescription.h"
#include "Status.h"
#include "TextHelpers.h"

#include <array>
#include <cstdio>
#include <string>

namespace quillon::cli {
namespace {

// Day captions indexed by row, Monday first; the array is sized by kDayRows, so every row index
// the loops below use has a caption.
constexpr std::array<const char*, kDayRows> kDays{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// A time as the day lists show it, with its option.
std::string TimeText(uint16_t word)
{
    // The option follows in decimal after a slash, so a word whose option is 2 ends in "/2".
    return FormatTime(TimeCoding::Word, word) + "/" + std::to_string(OptionOf(word));
}

// Joins the captions of the rows in the set with blanks, in Monday-to-Sunday order: rows 0 and 5
// give "Mo Sa". An empty set gives "none", so the line never shows a gap.
std::string DayList(RowSet rows)
{
    std::string days;
    for (int r = 0; r < kDayRows; ++r) {
        if (Contains(rows, r))
            days += std::string(days.empty() ? "" : " ") + kDays[static_cast<std::size_t>(r)];
    }
    return days.empty() ? "none" : days;
}

const char* DeviceModeText(uint8_t mode)
{
    // Mode numbers outside 1 to 4 fall through to a text saying no day is covered, rather than
    // failing.
    switch (mode) {
    case 1: return "all days";
    case 2: return "Monday to Friday";
    case 3: return "Saturday and Sunday";
    case 4: return "the days of the mask";
    default: return "unknown, no day";
    }
}

// Prints one of a slot's two time blocks on one line: the action from the slot word, the week's
// mode, the mask days when the mode uses them, then each day's time or a dash. A block that cannot
// be loaded prints a one-line notice instead, so the slot's other block still gets its line.
void PrintTimeBlock(std::FILE* out, const CSpeicherManager& manager, const DeviceSlot& slot, TimeBlockKind kind)
{
    const char name = kind == TimeBlockKind::B ? 'B' : 'A';
    // Built for the device layout, then filled by LoadDeviceWeek.
    WeekProgram week(kDeviceWeek);
    if (Failed(LoadDeviceWeek(manager, slot.index, kind, week))) {
        std::fprintf(out, "  block %c: cannot be read\n", name);
        return;
    }
    const int action = slot.word.Action(kind);
    // The day mask counts only in mode 4.
    const std::string mask = week.mode() == 4 ? ": " + DayList(week.DayRows()) : std::string();
    // The mode text and the optional mask share one parenthesis, so mode 4 with Monday and Friday
    // reads "mode 4 (the days of the mask: Mo Fr)".
    std::fprintf(out, "  block %c: action %d, mode %d (%s%s):", name, action, week.mode(), DeviceModeText(week.mode()),
                mask.c_str());
    // Every day row gets an entry, uncovered ones as "-", so each block line has the same day
    // columns in the same order.
    for (int r = 0; r < kDayRows; ++r)
        std::fprintf(out, " %s %s", kDays[static_cast<std::size_t>(r)],
                    week.Covers(r) ? TimeText(week.Time(r)).c_str() : "-");
    std::fprintf(out, "\n");
}

// Group week modes; any value other than 1 to 3 is shown as having no times.
const char* GroupModeText(uint8_t mode)
{
    switch (mode) {
    case 1: return "one row for all days";
    case 2: return "Monday to Friday, Saturday and Sunday";
    case 3: return "one row a day";
    default: return "no times";
    }
}

std::string GroupTimeText(uint16_t word)
{
    // A word without a time prints as a dash instead of a formatted time.
    return HasTime(word) ? TimeText(word) : std::string("-");
}

// Decodes one of a group's two time sets from the raw week bytes and the group's flags. It prints
// the set on one line, listing only the rows the week covers, each with its two time words.
void PrintTimeSet(std::FILE* out, const GroupWeekBytes& block, uint8_t flags, TimeSet set)
{
    const WeekProgram week = DecodeGroupWeek(block, flags, set);
    std::fprintf(out, "    time set %d: mode %d (%s)", set == TimeSet::First ? 1 : 2, week.mode(),
                GroupModeText(week.mode()));
    // The first covered row is introduced by ": " and later ones by ", ". When no row is covered,
    // the line ends right after the mode text.
    const char* separator = ": ";
    for (int r = 0; r < kDayRows; ++r) {
        if (!week.Covers(r))
            continue;
        // The caption follows the mode's row layout: mode 1 has one row for all days, and mode 2
        // uses row 0 for Monday to Friday and any other row for the weekend. Other modes name the
        // day.
        const char* caption = week.mode() == 1   ? "all days"
                              : week.mode() == 2 ? (r == 0 ? "Mo-Fr" : "Sa-Su")
                                                 : kDays[static_cast<std::size_t>(r)];
        std::fprintf(out, "%s%s %s %s", separator, caption, GroupTimeText(week.Time(r, 0)).c_str(),
                    GroupTimeText(week.Time(r, 1)).c_str());
        separator = ", ";
    }
    std::fprintf(out, "\n");
}

// Names a member by its 1-based slot number and device name. A slot that cannot be loaded is
// marked rather than dropped, so index 4 gives "slot 5 (not in use)".
std::string MemberText(const CSpeicherManager& manager, int index)
{
    DeviceSlot slot;
    if (Failed(LoadDeviceSlot(manager, index, slot)))
        return "slot " + std::to_string(index + 1) + " (not in use)";
    return "slot " + std::to_string(index + 1) + " " + TerminalText(DeviceName(manager, slot));
}

// The type of the slot's device on its channel (a device of several channels may have a record
// for each), or of any device of the type.
std::string SlotTypeName(const DeviceCatalogue& catalogue, const ScreenDescription& commonTexts,
                         const DeviceSlot& slot)
{
    // Looks up the type by the first address byte and the slot's channel turned into a mask. A
    // null record or an empty type name both yield "unknown".
    const DeviceTypeRecord* record = catalogue.FindDeviceTypeOrDefault(slot.address[0], ChannelToMask(slot.word.Channel()));
    const std::string name = record != nullptr ? TypeName(*record, commonTexts) : std::string();
    return name.empty() ? "unknown" : TerminalText(name);
}

} // namespace

// Prints the count of slots in use, then one line per slot numbered from 1, followed by its block
// B line and then its block A line.
void PrintDeviceSlots(std::FILE* out, const CSpeicherManager& manager, const DeviceCatalogue& catalogue,
                      const ScreenDescription& commonTexts)
{
    const std::vector<DeviceSlot> slots = DevicesInUse(manager);
    std::fprintf(out, "device slots in use: %zu\n", slots.size());
    for (const DeviceSlot& slot : slots) {
        std::fprintf(out, "slot %d: %s, type %s, address %s, channel %d, device record %d, option H %s\n", slot.index + 1,
                    TerminalText(DeviceName(manager, slot)).c_str(),
                    SlotTypeName(catalogue, commonTexts, slot).c_str(),
                    AddressText(slot.address).c_str(), slot.word.Channel(), slot.word.RecordIndex(),
                    slot.word.HasOption() ? "on" : "off");
        PrintTimeBlock(out, manager, slot, TimeBlockKind::B);
        PrintTimeBlock(out, manager, slot, TimeBlockKind::A);
    }
}

void PrintGroupsByMeaning(std::FILE* out, const CSpeicherManager& manager)
{
    std::fprintf(out, "groups as the group screens show them:\n");
    // A group whose record or week bytes fail to load is skipped without a line, so the printed
    // group numbers can have gaps.
    for (int g = 0; g < kGroups; ++g) {
        GroupRecord record;
        // Value-initialised, then filled in place through its data pointer.
        GroupWeekBytes block{};
        if (Failed(manager.GetGroupRecord(g, &record)) || Failed(manager.GetGroupWeek(g, block.data())))
            continue;
        const GroupEntry group = GroupEntry::FromRecord(record);
        std::fprintf(out, "  group %d \"%s\": option A %s, option B %s\n", g + 1,
                    TerminalText(GroupLabel(manager, group.nameNumber(), g)).c_str(),
                    group.HasFlag(kGroupOptionA) ? "on" : "off", group.HasFlag(kGroupOptionB) ? "on" : "off");
        // A slot that names no device word is empty on the screen.
        for (int j = 0; j < kMemberSlots; ++j)
            if (const int index = group.MemberIndex(j); index >= 0)
                std::fprintf(out, "    member %d: %s\n", j + 1, MemberText(manager, index).c_str());
        // Both sets are decoded from the same week bytes and group flags; only the TimeSet
        // argument differs.
        PrintTimeSet(out, block, group.flags(), TimeSet::First);
        PrintTimeSet(out, block, group.flags(), TimeSet::Second);
    }
}

} // namespace quillon::cli
