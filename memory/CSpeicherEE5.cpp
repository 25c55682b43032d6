/*
 * Design revision 5 as a class: a layout row equal to revision 5's row in the revision table,
 * which differs from revision 4 only in codes 65015, 65016, 65041 and 65042.
 */
#include "CSpeicherEE5.h"

namespace quillon {

const CSpeicher::Layout CSpeicherEE5::kLayout{
    .revision = 5,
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
    .notAllowed = {.setGroupBlockOld = 65016, .setGroupWeekHex = 65015, .setTimeBlockAHex = 65041, .setTimeBlockBHex = 65042},
};

CSpeicherEE5::CSpeicherEE5() : CSpeicher(kLayout) {}

// Gives 5 only when byte 3 holds 5, and 0 otherwise.
int CSpeicherEE5::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
