/*
 * Design revision 2 as a class: a layout row equal to revision 2's row in the revision table, with
 * texts from 0x7E80, 186 entries per language and 60 names.
 */
#include "CSpeicherEE2.h"

namespace quillon {

const CSpeicher::Layout CSpeicherEE2::kLayout{
    .revision = 2,
    .hasFirmwareProgram = false,
    .hasFirmwareBuild = false,
    .groupWeekBcd = true,
    .timeFormat = TimeFormat::OneBcd,
    .timeBlocksA = 0x0680,
    .timeBlocksB = 0x0800,
    .groupRecords = 0x0980,
    .deviceWords = 0x0B80,
    .textBase = 0x7E80,
    .textEntries = 186,
    .nameCount = 60,
    .contrastMin = 1,
    .contrastMax = 8,
    .notAllowed = {.setGroupBlockOld = 65010, .setGroupWeekHex = 65009, .setTimeBlockAHex = 65035, .setTimeBlockBHex = 65036},
};

CSpeicherEE2::CSpeicherEE2() : CSpeicher(kLayout) {}

// Gives 2 only when byte 3 holds 2, and 0 otherwise.
int CSpeicherEE2::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
