#pragma once

#include <cstdint>
#include <string>

namespace quillon {

// Whether the design table that loaders and stores write through has been read yet.
enum class DesignState { Missing, Loaded };

// Where one kind of data (an InfoId) lies in an image: element i at start + i * size.
// A stored entry always satisfies start + size * count - 1 <= end.
struct DesignElement {
    static constexpr uint32_t kEmpty = 255;

    uint32_t infoId = kEmpty;
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t size = 0;
    uint32_t count = 0;
    std::string info;

    [[nodiscard]] bool IsEmpty() const { return infoId == kEmpty; }
    [[nodiscard]] uint32_t AddressOf(uint32_t index) const { return start + index * size; }
};

// A single bit of the image that the design file names.
struct DesignBit {
    static constexpr uint32_t kEmpty = 255;

    uint32_t bitId = kEmpty;
    uint32_t address = 0;
    uint32_t mask = 0;
    std::string info;

    [[nodiscard]] bool IsEmpty() const { return bitId == kEmpty; }
};

} // namespace quillon
