/*
 * Parses one cleaned Intel-HEX line into a HexRecord and recognises the end record. CleanHexLine
 * strips any comment and everything up to the first colon. ParseHexLine then checks the header,
 * the length, each data pair and the checksum in that order. It pads short data records to 4 bytes
 * while remembering how many bytes the line really gave.
 */
#include "HexRecord.h"

#include "LineReader.h"
#include "Status.h"
#include "TextHelpers.h"

namespace quillon {
namespace {

constexpr std::size_t kHeaderDigits = 8; // count, address, type
// Short data records are widened to this many bytes, as the device writes whole words.
constexpr uint8_t kPaddedDataCount = 4;

// The byte of the digit pair at pos, or -1 when either is no hex digit.
int ByteAt(std::string_view text, std::size_t pos)
{
    const int high = HexDigitValue(text[pos]);
    const int low = HexDigitValue(text[pos + 1]);
    // For "Af" the result is 10 * 16 + 15 = 175. Either case of digit is accepted.
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

int ParseHexLine(std::string_view line, HexRecord& record)
{
    record = HexRecord{};
    if (line.size() < kHeaderDigits)
        return kFailed;
    const int count = ByteAt(line, 0);
    const int addressHigh = ByteAt(line, 2);
    const int addressLow = ByteAt(line, 4);
    const int type = ByteAt(line, 6);
    if (count < 0 || addressHigh < 0 || addressLow < 0 || type < 0)
        return kFailed;
    // The remainder after the 8 header digits must be exactly the data pairs plus the checksum
    // pair. For "00000001FF", count 0 needs 2 and the line has 10 - 8 = 2.
    if (line.size() - kHeaderDigits != 2 * static_cast<std::size_t>(count) + 2)
        return kFailed;
    // A count byte can reach 255, but the data array holds only 200.
    if (static_cast<std::size_t>(count) > kHexRecordData)
        return kFailed;

    // The sum collects the header and data bytes, and only its low byte is used at the end.
    unsigned sum = static_cast<unsigned>(count + addressHigh + addressLow + type);
    for (int k = 0; k < count; ++k) {
        const int byte = ByteAt(line, kHeaderDigits + 2 * static_cast<std::size_t>(k));
        if (byte < 0)
            return kFailed;
        record.data[static_cast<std::size_t>(k)] = static_cast<uint8_t>(byte);
        sum += static_cast<unsigned>(byte);
    }
    const int checksum = ByteAt(line, line.size() - 2);
    if (checksum < 0)
        return kFailed;

    // The fields are filled before the checksum verdict, so a record that fails here still holds
    // the parsed values.
    record.address = static_cast<uint16_t>(addressHigh << 8 | addressLow);
    record.type = static_cast<uint8_t>(type);
    record.checksum = static_cast<uint8_t>(checksum);
    record.count = static_cast<uint8_t>(count);
    record.given = record.count;
    // Because the record was cleared first, the padded bytes are 0.
    if (record.type == kHexData && record.count < kPaddedDataCount)
        record.count = kPaddedDataCount; // the bytes beyond the data are still 0
    // For "00000001FF", 0 + 0 + 0 + 1 + 0xFF = 0x100, whose low byte is 0, so the line passes.
    return static_cast<uint8_t>(sum + static_cast<unsigned>(checksum)) == 0 ? kOk : kFailed;
}

std::string_view CleanHexLine(std::string_view line)
{
    line = CutComment(line);
    const std::size_t colon = line.find(':');
    // A line without a colon is passed on whole and parsed as if it had one.
    return colon == std::string_view::npos ? line : line.substr(colon + 1);
}

bool IsHexEndRecord(const HexRecord& record)
{
    // Together with a passed checksum and type 01, these fields leave ":00000001FF" as the only
    // match.
    return record.count == 0 && record.address == 0 && record.checksum == 0xFF;
}

} // namespace quillon
