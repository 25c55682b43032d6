#pragma once

#include "DesignElement.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The checks that every operation storing into an image through a design table makes, in their
// fixed order. Each failure shows "<operation> - <reason>" as an error box.
namespace quillon {

// Whether the element index must name one of the InfoId's elements, or only lie in its range.
enum class IndexRule { InRange, BelowCount };

// Where a storing operation writes and how it names itself in its messages.
struct ElementRequest {
    std::string_view operation;
    const DesignElement* element; // null: the InfoId lies outside the design table
    uint64_t index;
    IndexRule rule = IndexRule::InRange;
    std::optional<uint64_t> language = std::nullopt; // checked after the range, when given
    uint64_t offset = 0;                             // added after the range check (a language's block)
};

void ShowStoreError(std::string_view operation, std::string_view reason);

// No image fails quietly; a design that is not loaded is reported.
[[nodiscard]] bool ReadyToStore(bool hasImage, DesignState design, std::string_view operation);

// The element's address after the remaining checks, or nothing after the message.
[[nodiscard]] std::optional<uint32_t> LocateElement(const ElementRequest& request);

// The bytes of an element: the text's digit pairs (blanks ignored, cut to the element), the rest 0.
[[nodiscard]] std::vector<uint8_t> ElementFromHex(std::string_view hexText, uint32_t size);
// The text's characters cut to the element, the rest 0.
[[nodiscard]] std::vector<uint8_t> ElementFromText(std::string_view text, uint32_t size);

// Writes the element's bytes through the image's own Write (the central and the sensor image
// share that signature).
template <typename Image>
[[nodiscard]] int WriteElement(Image& image, uint32_t address, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return 0;
    return image.Write(bytes.data(), address, static_cast<uint32_t>(bytes.size()));
}

} // namespace quillon
