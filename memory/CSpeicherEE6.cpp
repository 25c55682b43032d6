/*
 * Design revision 6 as a class: a layout row equal to revision 6's row in the revision table,
 * which differs from revision 4 only in codes 65017, 65018, 65043 and 65044.
 */
#include "CSpeicherEE6.h"

namespace quillon {

const CSpeicher::Layout CSpeicherEE6::kLayout{
    .revision = 6,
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
    .notAllowed = {.setGroupBlockOld = 65018, .setGroupWeekHex = 65017, .setTimeBlockAHex = 65043, .setTimeBlockBHex = 65044},
};

CSpeicherEE6::CSpeicherEE6() : CSpeicher(kLayout) {}

// Gives 6 only when byte 3 holds 6, and 0 otherwise.
int CSpeicherEE6::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
