/*
 * Computes where a button's bitmap, text box and text go from a packed layout word. Each side
 * reads one nibble that picks the near edge, a quarter point, the middle, three quarters or the
 * far edge. PlaceButtonContent runs first and yields the bitmap rectangle and the text box;
 * PlaceButtonText then places the measured text inside that box.
 */
#include "ButtonLayout.h"

#include <algorithm>

namespace quillon {

namespace {

// Four bits of the word at `shift`: ¼, ½, ¾ of the span (centred there) or the far edge.
int Position(uint32_t layoutWord, int shift, int start, int span, int size)
{
    // Bits are tested from the highest down, so when more than one is set the furthest point wins,
    // and none set gives the near edge. E.g. start 0, span 100, size 20: Quarter gives 15, Half
    // 40, ThreeQuarters 65, FarEdge 80.
    const uint32_t bits = (layoutWord >> shift) & 0xF;
    if (bits & 0x8)
        return start + span - size;
    if (bits & 0x4)
        return start + span * 3 / 4 - size / 2;
    if (bits & 0x2)
        return start + span / 2 - size / 2;
    if (bits & 0x1)
        return start + span / 4 - size / 2;
    return start;
}

} // namespace

ButtonPlacement PlaceButtonContent(uint32_t layoutWord, const QRect& content, const QSize& bitmap,
                                   const QMargins& margins)
{
    ButtonPlacement placement;
    const bool placed = !(layoutWord & kLayoutNoBitmap);
    if (placed)
        placement.bitmap = QRect(Position(layoutWord, 0, content.left(), content.width(), bitmap.width()),
                                 Position(layoutWord, 4, content.top(), content.height(), bitmap.height()),
                                 bitmap.width(), bitmap.height());
    // With kLayoutNoText the text box is left as a default, null rectangle.
    if (layoutWord & kLayoutNoText)
        return placement;
    QRect box = content;
    // The text box only moves when a bitmap was placed. E.g. a bitmap at left 10, width 16, with a
    // right margin of 2 starts the text box at 10+16+2+2 = 30.
    if ((layoutWord & kLayoutTextRightOfBitmap) && placed)
        box.setLeft(placement.bitmap.left() + placement.bitmap.width() + 2 + margins.right());
    if ((layoutWord & kLayoutTextFromBitmapTop) && placed)
        box.setTop(placement.bitmap.top() + margins.bottom());
    placement.textBox = box;
    return placement;
}

QRect PlaceButtonText(uint32_t layoutWord, const QRect& textBox, const QSize& text)
{
    // The text is cut to the box size first, so the placed rectangle never sticks out of the box.
    // E.g. 120-wide text in a 100-wide box at Half starts at the box's left edge.
    const QSize size(std::min(text.width(), textBox.width()), std::min(text.height(), textBox.height()));
    return QRect(Position(layoutWord, 8, textBox.left(), textBox.width(), size.width()),
                 Position(layoutWord, 12, textBox.top(), textBox.height(), size.height()), size.width(),
                 size.height());
}

} // namespace quillon
