#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

using SimImage = std::array<uint8_t, 0x10000>;

// One Intel-HEX record as it travels: type, 16-bit address, data bytes.
struct SimHexRecord {
    uint8_t type = 0;
    uint16_t address = 0;
    std::vector<uint8_t> data;
};

// Intel-HEX files of a 64 KiB image, and the record log of a firmware stream.
class SimHexFile {
public:
    // Reads records into the image (bytes not named by the file keep their value). Segment and
    // linear address records are honoured; data beyond 64 KiB is an error. Empty error on success.
    [[nodiscard]] static std::string LoadImage(const std::string& path, SimImage& image);
    // The image as 4096 records of 16 bytes between a segment record and the end record, CR LF.
    [[nodiscard]] static bool SaveImage(const std::string& path, const SimImage& image);
    // The records in the given order, then the end record.
    [[nodiscard]] static bool SaveRecords(const std::string& path, const std::vector<SimHexRecord>& records);
    // ":" + upper-case hex digits + checksum, without line end.
    [[nodiscard]] static std::string FormatRecord(const SimHexRecord& record);
    // One line (whitespace around it allowed); false when it is not a well-formed record.
    [[nodiscard]] static bool ParseRecord(const std::string& line, SimHexRecord& record);
};

} // namespace quillon
