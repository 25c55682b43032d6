/*
 * Scales an image by area averaging in two separable passes. AxisTaps lists, for each destination
 * column or row, which source pixels it overlaps and by what share. The row pass sums each source
 * row into destination columns in doubles, and the column pass sums those rows into the output.
 * Work is done on premultiplied pixels, so transparent pixels lend no colour to their neighbours.
 * With fixed-point weights each share is rounded to 1/4096, with the sum kept at exactly one.
 */
#include "Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillon {

namespace {

struct Tap {
    int index;
    double weight;
};

constexpr double kFixedUnit = 4096.0;

// For each destination pixel the source pixels it covers and the share of each.
std::vector<std::vector<Tap>> AxisTaps(int from, int to, ResampleWeights weights)
{
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    // Example: 5 source pixels to 2 gives scale 2.5; destination 0 spans 0 to 2.5 and takes pixels
    // 0 and 1 at 0.4 each and pixel 2 at 0.2.
    for (int d = 0; d < to; ++d) {
        const double begin = d * scale;
        const double end = std::min<double>(from, (d + 1) * scale);
        auto& list = taps[static_cast<std::size_t>(d)];
        // Begin is rounded down so a partly covered first pixel is included; the cover test drops
        // pixels with no overlap.
        for (int s = static_cast<int>(std::floor(begin)); s < end && s < from; ++s) {
            const double cover = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            if (cover > 0.0)
                list.push_back({s, cover / (end - begin)});
        }
        if (weights == ResampleWeights::FixedPoint) {
            // Round to 1/4096 and give the rounding rest to the largest share so the sum stays one.
            int sum = 0;
            for (Tap& tap : list) {
                // Example: shares 0.4, 0.4 and 0.2 become 1638, 1638 and 819, summing 4095, so the
                // first largest tap gets the missing 1.
                tap.weight = std::floor(tap.weight * kFixedUnit + 0.5);
                sum += static_cast<int>(tap.weight);
            }
            auto largest = std::max_element(list.begin(), list.end(),
                                            [](const Tap& a, const Tap& b) { return a.weight < b.weight; });
            if (largest != list.end())
                largest->weight += kFixedUnit - sum;
            for (Tap& tap : list)
                tap.weight /= kFixedUnit;
        }
    }
    return taps;
}

struct Channels {
    double a = 0, r = 0, g = 0, b = 0;
};

QRgb ToPixel(const Channels& c)
{
    // Channels are clamped to 0..255, and colour is capped at alpha, so the pixel stays a valid
    // premultiplied value after rounding.
    auto clamp = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    const int alpha = clamp(c.a);
    return qRgba(std::min(clamp(c.r), alpha), std::min(clamp(c.g), alpha), std::min(clamp(c.b), alpha), alpha);
}

} // namespace

QImage ResampleSmooth(const QImage& source, QSize size, ResampleWeights weights)
{
    if (source.isNull() || size.isEmpty())
        return {};
    const bool growsX = size.width() > source.width();
    const bool growsY = size.height() > source.height();
    const bool shrinksX = size.width() < source.width();
    const bool shrinksY = size.height() < source.height();
    // Growing on one axis while shrinking on the other is refused with a null image.
    if ((growsX && shrinksY) || (shrinksX && growsY))
        return {};

    const QImage input = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto tapsX = AxisTaps(input.width(), size.width(), weights);
    const auto tapsY = AxisTaps(input.height(), size.height(), weights);

    // Rows first into a buffer of exact channel sums, then columns.
    std::vector<Channels> rows(static_cast<std::size_t>(input.height()) * size.width());
    // The intermediate buffer is source height by destination width in doubles, so nothing is
    // rounded between the passes.
    for (int y = 0; y < input.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(input.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            Channels sum;
            for (const Tap& tap : tapsX[static_cast<std::size_t>(x)]) {
                const QRgb p = line[tap.index];
                sum.a += qAlpha(p) * tap.weight;
                sum.r += qRed(p) * tap.weight;
                sum.g += qGreen(p) * tap.weight;
                sum.b += qBlue(p) * tap.weight;
            }
            rows[static_cast<std::size_t>(y) * size.width() + x] = sum;
        }
    }
    QImage output(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(output.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            Channels sum;
            for (const Tap& tap : tapsY[static_cast<std::size_t>(y)]) {
                // The column pass reads the row buffer by source row index from the vertical taps,
                // at the same destination column.
                const Channels& c = rows[static_cast<std::size_t>(tap.index) * size.width() + x];
                sum.a += c.a * tap.weight;
                sum.r += c.r * tap.weight;
                sum.g += c.g * tap.weight;
                sum.b += c.b * tap.weight;
            }
            line[x] = ToPixel(sum);
        }
    }
    return output;
}

} // namespace quillon
