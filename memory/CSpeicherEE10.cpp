/*
 * Design revision 10 as a class: a layout row equal to revision 10's row in the revision table,
 * plus the version check.
 */
#include "CSpeicherEE10.h"

namespace quillon {

// No code is set for time block B, so storing it is allowed here; revision 11 forbids it, and both
// use 65031 for block A.
const CSpeicher::Layout CSpeicherEE10::kLayout{
    .revision = 10,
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
    .notAllowed = {.setGroupBlockOld = 65005, .setGroupWeekHex = 65004, .setTimeBlockAHex = 65031},
};

CSpeicherEE10::CSpeicherEE10() : CSpeicher(kLayout) {}

int CSpeicherEE10::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
