/*
 * Converts between QColor and 0x00BBGGRR numbers, and paints gradients as solid bands.
 */
#include "Colours.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace quillon {

QColor ColourFromBgr(uint32_t bgr)
{
    // Red sits in the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t BgrFromColour(const QColor& colour)
{
    // Alpha is dropped and the top byte stays 0.
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
           (static_cast<uint32_t>(colour.blue()) << 16);
}

void FillGradient(QPainter& painter, const QRect& area, const QColor& from, const QColor& to,
                  Qt::Orientation axis, GradientStart start)
{
    // This also keeps the clamp's upper bound at least 1.
    if (area.isEmpty())
        return;
    const int length = axis == Qt::Horizontal ? area.width() : area.height();
    const int dr = to.red() - from.red();
    const int dg = to.green() - from.green();
    const int db = to.blue() - from.blue();
    // Example: black to red 200 over 400 pixels gives 200 bands of 2 pixels; over 50 pixels, 50
    // bands of 1; equal colours give one band.
    const int steps = std::clamp(std::max({std::abs(dr), std::abs(dg), std::abs(db)}), 1, length);
    for (int i = 0; i < steps; ++i) {
        // Step i takes from plus i*d/steps, so the last band stops one step short of `to`: red 199
        // above.
        const QColor colour(from.red() + i * dr / steps, from.green() + i * dg / steps,
                            from.blue() + i * db / steps);
        const int begin = i * length / steps;
        // The last band runs to the end, so rounding leaves no gap.
        const int end = i + 1 == steps ? length : (i + 1) * length / steps;
        const int offset = start == GradientStart::Near ? begin : length - end;
        const QRect band = axis == Qt::Horizontal
                               ? QRect(area.left() + offset, area.top(), end - begin, area.height())
                               : QRect(area.left(), area.top() + offset, area.width(), end - begin);
        painter.fillRect(band, colour);
    }
}

} // namespace quillon
