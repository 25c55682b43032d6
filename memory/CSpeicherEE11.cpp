/*
 * Design revision 11 as a class: a layout row equal to revision 11's row in the revision table,
 * plus the version check.
 */
#include "CSpeicherEE11.h"

namespace quillon {

// Time block A's code 65031 is the same as revision 10's, while block B, allowed there, is
// forbidden here with 65032.
const CSpeicher::Layout CSpeicherEE11::kLayout{
    .revision = 11,
    .hasFirmwareProgram = true,
    .hasFirmwareBuild = false,
    .groupWeekBcd = true,
    .timeFormat = TimeFormat::OneBcd,
    .timeBlocksA = 0x0680,
    .timeBlocksB = 0x0800,
    .groupRecords = 0x0980,
    .deviceWords = 0x0B80,
    .textBase = 0x7EC0,
    .textEntries = 186,
    .nameCount = 60,
    .contrastMin = 1,
    .contrastMax = 8,
    .notAllowed = {.setGroupBlockOld = 65007, .setGroupWeekHex = 65006, .setTimeBlockAHex = 65031, .setTimeBlockBHex = 65032},
};

CSpeicherEE11::CSpeicherEE11() : CSpeicher(kLayout) {}

int CSpeicherEE11::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
