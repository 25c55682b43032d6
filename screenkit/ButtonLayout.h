#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <cstdint>

// Where a button puts its bitmap and its text, read from the layout word.
namespace quillon {

enum ButtonLayoutBit : uint32_t {
    kLayoutNoBitmap = 0x10000,        // the bitmap rectangle stays empty
    kLayoutNoText = 0x20000,          // the text box stays empty
    kLayoutTextRightOfBitmap = 0x80000,
    kLayoutTextFromBitmapTop = 0x200000,
};

// Where a bitmap or a text sits along one side of its box: one nibble of the layout word.
enum class Place : uint32_t { NearEdge = 0x0, Quarter = 0x1, Half = 0x2, ThreeQuarters = 0x4, FarEdge = 0x8 };

[[nodiscard]] constexpr uint32_t BitmapAt(Place across, Place down)
{
    return static_cast<uint32_t>(across) | static_cast<uint32_t>(down) << 4;
}
[[nodiscard]] constexpr uint32_t TextAt(Place across, Place down)
{
    return static_cast<uint32_t>(across) << 8 | static_cast<uint32_t>(down) << 12;
}
// Carried by the layout words the window sets since their first days; no placement reads them.
inline constexpr uint32_t kLayoutHighBits = 0xC4000000;

struct ButtonPlacement {
    QRect bitmap;
    QRect textBox;
};

// Bitmap placed in `content` at a quarter point (bits 0x1..0x8 across, 0x10..0x80 down, none = the
// near edge); the text box spans the content unless the word moves it next to the bitmap.
[[nodiscard]] ButtonPlacement PlaceButtonContent(uint32_t layoutWord, const QRect& content, const QSize& bitmap,
                                                 const QMargins& margins);
// The fitted text's rectangle inside its box (bits 0x100..0x800 across, 0x1000..0x8000 down).
[[nodiscard]] QRect PlaceButtonText(uint32_t layoutWord, const QRect& textBox, const QSize& text);

} // namespace quillon
