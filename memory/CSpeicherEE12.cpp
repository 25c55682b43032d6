/*
 * Design revision 12 as a class: a layout row equal to revision 12's row in the revision table,
 * the first with seven BCD times per device and time block B at 0x0BC0.
 */
#include "CSpeicherEE12.h"

namespace quillon {

// Both group stores, the old block and the week hex, show the same code 65008.
const CSpeicher::Layout CSpeicherEE12::kLayout{
    .revision = 12,
    .hasFirmwareProgram = true,
    .hasFirmwareBuild = false,
    .groupWeekBcd = true,
    .timeFormat = TimeFormat::SevenBcd,
    .timeBlocksA = 0x0680,
    .timeBlocksB = 0x0BC0,
    .groupRecords = 0x1100,
    .deviceWords = 0x1300,
    .textBase = 0x7D80,
    .textEntries = 188,
    .nameCount = 60,
    .contrastMin = 1,
    .contrastMax = 8,
    .notAllowed = {.setGroupBlockOld = 65008, .setGroupWeekHex = 65008, .setTimeBlockAHex = 65033, .setTimeBlockBHex = 65034},
};

CSpeicherEE12::CSpeicherEE12() : CSpeicher(kLayout) {}

int CSpeicherEE12::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
