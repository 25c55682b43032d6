#include "CSpeicherEE14.h"

#include <array>

namespace quillon {
namespace {

// Byte 1 of a group record holds the flags whose bits revision 14 rearranged.
constexpr uint32_t kFlagByte = 1;

// Old flag bit k sets these new bits; new bits 4 and 5 have no old counterpart.
constexpr std::array<uint8_t, 8> kNewBitsOfOldBit{0x01, 0x02, 0x03, 0x04, 0x08, 0x0C, 0x40, 0x80};

uint8_t ConvertOldGroupFlags(uint8_t old)
{
    uint8_t converted = 0;
    for (std::size_t bit = 0; bit < kNewBitsOfOldBit.size(); ++bit)
        if ((old >> bit) & 1u)
            converted |= kNewBitsOfOldBit[bit];
    return converted;
}

} // namespace

const CSpeicher::Layout CSpeicherEE14::kLayout{
    .revision = 14,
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

CSpeicherEE14::CSpeicherEE14() : CSpeicher(kLayout) {}

int CSpeicherEE14::GetVersion() const
{
    return VersionIfStored();
}

void CSpeicherEE14::SetGroupRecordHex(int g, std::string_view text, int sourceRevision)
{
    const std::size_t stored = StoreEntryHex(GroupRecords(), g, text);
    uint8_t* record = Entry(GroupRecords(), g);
    // Convert only a flag byte that the text brought; a kept byte is already in the new form.
    if (sourceRevision < 14 && stored > kFlagByte && record != nullptr)
        record[kFlagByte] = ConvertOldGroupFlags(record[kFlagByte]);
}

} // namespace quillon
