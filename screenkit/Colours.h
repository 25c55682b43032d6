#pragma once

#include <QColor>
#include <QRect>
#include <Qt>

#include <cstdint>

class QPainter;

// Colours arrive as 0x00BBGGRR numbers from the screens and description files.
namespace quillon {

[[nodiscard]] QColor ColourFromBgr(uint32_t bgr);
[[nodiscard]] uint32_t BgrFromColour(const QColor& colour);

enum class GradientStart { Near, Far };

// Fills `area` with solid steps from `from` to `to` along `axis`: as many steps as the largest
// channel difference, at least 1 and at most the length. `from` sits at the left (top) edge, or at
// the right (bottom) edge with GradientStart::Far.
void FillGradient(QPainter& painter, const QRect& area, const QColor& from, const QColor& to,
                  Qt::Orientation axis, GradientStart start = GradientStart::Near);

} // namespace quillon
