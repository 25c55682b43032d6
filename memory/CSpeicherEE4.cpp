/*
 * Design revision 4 as a class: a layout row equal to revision 4's row in the revision table, with
 * texts back at 0x7EC0.
 */
#include "CSpeicherEE4.h"

namespace quillon {

const CSpeicher::Layout CSpeicherEE4::kLayout{
    .revision = 4,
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
    .notAllowed = {.setGroupBlockOld = 65014, .setGroupWeekHex = 65013, .setTimeBlockAHex = 65039, .setTimeBlockBHex = 65040},
};

CSpeicherEE4::CSpeicherEE4() : CSpeicher(kLayout) {}

int CSpeicherEE4::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
