#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quillon {

// The most data bytes one record may carry; longer records are refused, never cut.
inline constexpr std::size_t kHexRecordData = 200;

// Record types of the Intel-HEX format.
inline constexpr uint8_t kHexData = 0x00;
inline constexpr uint8_t kHexEndOfFile = 0x01;
inline constexpr uint8_t kHexSegmentAddress = 0x02;
inline constexpr uint8_t kHexStartSegment = 0x03;
inline constexpr uint8_t kHexLinearAddress = 0x04;
inline constexpr uint8_t kHexStartLinear = 0x05;

// One parsed line of an Intel-HEX file.
struct HexRecord {
    uint16_t address = 0;
    std::array<uint8_t, kHexRecordData> data{};
    uint8_t checksum = 0;
    uint8_t type = 0;
    uint8_t count = 0; // data bytes, after short data records were padded to 4
    uint8_t given = 0; // data bytes the line itself holds: the padding is nobody's data
};

// Parses one cleaned line (the text after the ":", without line ending or comment): count,
// address, type, data and checksum as hex digit pairs of either case. Fails for a short or
// malformed text, a length that does not match the count, more than kHexRecordData data bytes
// or a wrong checksum; the record is cleared first whatever the outcome.
[[nodiscard]] int ParseHexLine(std::string_view cleanedLine, HexRecord& record);

// A line of a file as ParseHexLine takes it: the text after the first ":" with any "//" comment
// removed (the reader has taken the line end).
[[nodiscard]] std::string_view CleanHexLine(std::string_view line);

// The end record ":00000001FF"; an end record of another form ends nothing.
[[nodiscard]] bool IsHexEndRecord(const HexRecord& record);

} // namespace quillon
