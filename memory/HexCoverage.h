#pragma once

#include "HexImageFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Which addresses a file's records left out. A file that does not hold every byte a write sends
// would let the template's bytes (or zeros) stand in for the user's data unnoticed.
namespace quillon {

// The addresses start .. start + count - 1.
struct AddressSpan {
    uint32_t start = 0;
    uint32_t count = 0;
    bool operator==(const AddressSpan&) const = default;
};

inline constexpr AddressSpan kWholeImage{0, kHexImageSize};

// The first run of addresses inside the spans (in their order) that no data record covered.
[[nodiscard]] std::optional<AddressSpan> FirstUncovered(const HexImageData& file, std::span<const AddressSpan> spans);

// "0x0040..0x0FFF" (or "0x0040" for one byte).
[[nodiscard]] std::string SpanText(const AddressSpan& span);

// The first run of the 64 KiB that a file's records leave out; none when the file holds every
// byte, or when it cannot be read at all (its load says so then). Shows no box itself.
[[nodiscard]] std::optional<AddressSpan> FirstGapOfFile(std::string_view path);

// The question a load asks before it takes a file with a gap (Windows-1252, for a Yes/No box).
[[nodiscard]] std::string GapQuestion(const AddressSpan& gap);

class CSpeicherManager;

// The addresses a write of the manager's current image sends: the first 64 bytes without the
// central's own radio address (which the write keeps), then the fast-read ranges in whole 16-byte
// blocks, or, when the whole image is written (chosen, or a file of another revision), the rest.
enum class WriteExtent { Ranges, All };
[[nodiscard]] std::vector<AddressSpan> WrittenSpans(const CSpeicherManager& manager, WriteExtent extent);

// For a file of the program's own revision: its bytes, wherever it has records, replace those of
// the ported current image, so the file is written exactly as it is (a backup restores every byte).
// Nothing changes for a file of another revision, which only the port can make writable.
[[nodiscard]] int TakeFileBytesAsTheyAre(CSpeicherManager& manager, const HexImageData& file);

} // namespace quillon
