#pragma once

#include <QImage>
#include <QSize>

// Smooth scaling of bitmap frames: every destination pixel is the coverage-weighted mean of the
// source pixels under it, which is a box filter when reducing and a two-pixel mix when enlarging.
namespace quillon {

enum class ResampleWeights {
    FixedPoint, // weights in units of 1/4096
    Floating,
};

// The scaled image, or a null image when the size is empty or one axis would grow while the
// other shrinks. Works on premultiplied pixels so transparent pixels do not bleed colour.
[[nodiscard]] QImage ResampleSmooth(const QImage& source, QSize size, ResampleWeights weights);

} // namespace quillon
