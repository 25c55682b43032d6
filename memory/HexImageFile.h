#pragma once

#include "Report.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The Intel-HEX form of a whole 64 KiB image, shared by the central unit's and the sensor's files.
namespace quillon {

class Progress;

inline constexpr uint32_t kHexImageSize = 0x10000;

// Range 0..100 at position 0, when there is a bar.
void StartHexProgress(Progress* progress);
void SetHexProgress(Progress* progress, int position);

// The 16 bytes of the image at an address, or null when the image cannot give them.
using ImageRows = std::function<const uint8_t*(uint32_t address)>;

// Writes the whole image to path: the segment record, 4096 data records of 16 bytes and the
// end record, CR LF after each. The text is built first and replaces the file in one step, so a
// failed save leaves an existing file as it was. Shows its own error boxes; openFailText is
// the box of a file that cannot be written.
[[nodiscard]] int SaveHexImage(std::string_view path, const ImageRows& rows, ReportText openFailText,
                               Progress* progress);

// What a file's data records put into a zero-filled image, and which addresses they covered (the
// zeros that pad a short record to 4 bytes are stored, but cover nothing).
struct HexImageData {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kHexImageSize, 0);
    std::vector<bool> covered = std::vector<bool>(kHexImageSize, false);
};

// Reads every record of the file at path up to its end record. Data records may come in any
// order and any length the record holds; later ones overwrite earlier ones. Fails (after the
// box "Konnte Datei nicht zum lesen öffnen" when the file cannot be opened) for a bad line, an
// address record that does not lie in the first 64 KiB, an unknown type or a missing end record.
[[nodiscard]] int ReadHexImage(std::string_view path, HexImageData& image, Progress* progress);

} // namespace quillon
