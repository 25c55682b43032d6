/*
 * Design revision 3 as a class: a layout row equal to revision 3's row in the revision table, at
 * revision 2's places, with forbidden-store codes 65011, 65012, 65037 and 65038.
 */
#include "CSpeicherEE3.h"

namespace quillon {

const CSpeicher::Layout CSpeicherEE3::kLayout{
    .revision = 3,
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
    .notAllowed = {.setGroupBlockOld = 65012, .setGroupWeekHex = 65011, .setTimeBlockAHex = 65037, .setTimeBlockBHex = 65038},
};

CSpeicherEE3::CSpeicherEE3() : CSpeicher(kLayout) {}

// Gives 3 only when byte 3 holds 3, and 0 otherwise.
int CSpeicherEE3::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
