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
