#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>

namespace quillon::test {

// A w x h opaque image of one colour.
[[nodiscard]] QImage SolidImage(int width, int height, const QColor& colour);
// Saves the image; the format follows the file's extension (bmp, png).
void SaveImage(const QImage& image, const std::filesystem::path& path);
// An opaque canvas to draw on, filled with one colour.
[[nodiscard]] QImage Canvas(int width, int height, const QColor& fill);
// Channel-wise closeness, for blended pixels.
[[nodiscard]] bool Near(QRgb pixel, const QColor& expected, int tolerance);

inline const QColor kMagenta(255, 0, 255);

} // namespace quillon::test
