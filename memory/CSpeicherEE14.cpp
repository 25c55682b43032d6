#include "CSpeicherEE14.h"

#include "CSpeicherEE.h"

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

// Its row is in the revision table with the others'.
CSpeicherEE14::CSpeicherEE14() : CSpeicher(*RevisionLayout(14)) {}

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
