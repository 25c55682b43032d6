#include "CSpeicherEE.h"

namespace quillon {
namespace {

using TimeFormat = CSpeicher::TimeFormat;

// One row a design revision, oldest first: where it keeps the items that moved between revisions,
// and the codes of the stores it forbids. Rows side by side show what each revision changed.
constexpr CSpeicher::Layout kRevisions[] = {
    // Revision 1. The first design: one BCD time per device, 80 names, the contrast counted from 0.
    {.revision = 1, .hasFirmwareProgram = false, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7EC0, .textEntries = 206, .nameCount = 80, .contrastMin = 0, .contrastMax = 7,
     .notAllowed = {.setGroupBlockOld = 65003, .setGroupWeekHex = 65002, .setTimeBlockAHex = 65001}},
    // Revision 2. One BCD time per device; texts moved down to 0x7E80 with 60 names.
    {.revision = 2, .hasFirmwareProgram = false, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7E80, .textEntries = 186, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65010, .setGroupWeekHex = 65009,
                    .setTimeBlockAHex = 65035, .setTimeBlockBHex = 65036}},
    // Revision 3. Same places as revision 2; only the codes of the forbidden stores differ.
    {.revision = 3, .hasFirmwareProgram = false, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7E80, .textEntries = 186, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65012, .setGroupWeekHex = 65011,
                    .setTimeBlockAHex = 65037, .setTimeBlockBHex = 65038}},
    // Revision 4. First design with the firmware's program number (header byte 2); texts at 0x7EC0.
    {.revision = 4, .hasFirmwareProgram = true, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7EC0, .textEntries = 186, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65014, .setGroupWeekHex = 65013,
                    .setTimeBlockAHex = 65039, .setTimeBlockBHex = 65040}},
    // Revision 5. Same places as revision 4.
    {.revision = 5, .hasFirmwareProgram = true, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7EC0, .textEntries = 186, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65016, .setGroupWeekHex = 65015,
                    .setTimeBlockAHex = 65041, .setTimeBlockBHex = 65042}},
    // Revision 6. Same places as revision 4.
    {.revision = 6, .hasFirmwareProgram = true, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7EC0, .textEntries = 186, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65018, .setGroupWeekHex = 65017,
                    .setTimeBlockAHex = 65043, .setTimeBlockBHex = 65044}},
    // Revision 10. Same places as revision 4; storing time block B was still allowed.
    {.revision = 10, .hasFirmwareProgram = true, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7EC0, .textEntries = 186, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65005, .setGroupWeekHex = 65004, .setTimeBlockAHex = 65031}},
    // Revision 11. Last design with one BCD time per device.
    {.revision = 11, .hasFirmwareProgram = true, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::OneBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0800, .groupRecords = 0x0980,
     .deviceWords = 0x0B80, .textBase = 0x7EC0, .textEntries = 186, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65007, .setGroupWeekHex = 65006,
                    .setTimeBlockAHex = 65031, .setTimeBlockBHex = 65032}},
    // Revision 12. Seven BCD times per device; records and texts at their revision-14 places.
    {.revision = 12, .hasFirmwareProgram = true, .hasFirmwareBuild = false, .groupWeekBcd = true,
     .timeFormat = TimeFormat::SevenBcd, .timeBlocksA = 0x0680, .timeBlocksB = 0x0BC0, .groupRecords = 0x1100,
     .deviceWords = 0x1300, .textBase = 0x7D80, .textEntries = 188, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.setGroupBlockOld = 65008, .setGroupWeekHex = 65008,
                    .setTimeBlockAHex = 65033, .setTimeBlockBHex = 65034}},
    // Revision 13. Time words and places as in revision 14; only the group flag bits are the old ones.
    {.revision = 13, .hasFirmwareProgram = true, .hasFirmwareBuild = true, .groupWeekBcd = false,
     .timeFormat = TimeFormat::Words, .timeBlocksA = 0x0680, .timeBlocksB = 0x0BC0, .groupRecords = 0x1100,
     .deviceWords = 0x1300, .textBase = 0x7D80, .textEntries = 188, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.getTimeWordsOld = 65020, .setTimeWordsOld = 65021}},
    // Revision 14. The program's own design: the template and the current image are always this one.
    {.revision = 14, .hasFirmwareProgram = true, .hasFirmwareBuild = true, .groupWeekBcd = false,
     .timeFormat = TimeFormat::Words, .timeBlocksA = 0x0680, .timeBlocksB = 0x0BC0, .groupRecords = 0x1100,
     .deviceWords = 0x1300, .textBase = 0x7D80, .textEntries = 188, .nameCount = 60, .contrastMin = 1, .contrastMax = 8,
     .notAllowed = {.getTimeWordsOld = 65020, .setTimeWordsOld = 65021}},
};

} // namespace

CSpeicherEE::CSpeicherEE(const Layout& layout) : CSpeicher(layout) {}

int CSpeicherEE::GetVersion() const
{
    return VersionIfStored();
}

const CSpeicher::Layout* RevisionLayout(int revision)
{
    for (const CSpeicher::Layout& layout : kRevisions)
        if (layout.revision == revision)
            return &layout;
    return nullptr;
}

} // namespace quillon
