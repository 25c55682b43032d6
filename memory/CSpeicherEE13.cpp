/*
 * Design revision 13 as a class: a layout row equal to revision 13's row in the revision table,
 * which forbids only the old time-word read and write.
 */
#include "CSpeicherEE13.h"

namespace quillon {

// Its revision is below 14, so CSpeicherEE14::SetGroupRecordHex converts the flag byte of any
// group record that comes from this revision.
const CSpeicher::Layout CSpeicherEE13::kLayout{
    .revision = 13,
    .hasFirmwareProgram = true,
    .hasFirmwareBuild = true,
    .groupWeekBcd = false,
    .timeFormat = TimeFormat::Words,
    .timeBlocksA = 0x0680,
    .timeBlocksB = 0x0BC0,
    .groupRecords = 0x1100,
    .deviceWords = 0x1300,
    .textBase = 0x7D80,
    .textEntries = 188,
    .nameCount = 60,
    .contrastMin = 1,
    .contrastMax = 8,
    .notAllowed = {.getTimeWordsOld = 65020, .setTimeWordsOld = 65021},
};

CSpeicherEE13::CSpeicherEE13() : CSpeicher(kLayout) {}

int CSpeicherEE13::GetVersion() const
{
    return VersionIfStored();
}

} // namespace quillon
