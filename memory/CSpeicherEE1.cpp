/*
 * Design revision 1 as a class: a layout row equal to revision 1's row in the revision table, plus
 * the version check.
 */
#include "CSpeicherEE1.h"

namespace quillon {

const CSpeicher::Layout CSpeicherEE1::kLayout{
    .revision = 1,
    .hasFirmwareProgram = false,
    .hasFirmwareBuild = false,
    .groupWeekBcd = true,
    .timeFormat = TimeFormat::OneBcd,
    .timeBlocksA = 0x0680,
    .timeBlocksB = 0x0800,
    .groupRecords = 0x0980,
    .deviceWords = 0x0B80,
    .textBase = 0x7EC0,
    .textEntries = 206,
    .nameCount = 80,
    .contrastMin = 0,
    .contrastMax = 7,
    .notAllowed = {.setGroupBlockOld = 65003, .setGroupWeekHex = 65002, .setTimeBlockAHex = 65001},
};

// The base keeps a reference to kLayout, which has static storage and so outlives every image
// built here.
CSpeicherEE1::CSpeicherEE1() : CSpeicher(kLayout) {}

int CSpeicherEE1::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
