/*
 * Shared image helpers for the GUI tests. They make an opaque solid image, save an image to a path
 * whose folders are created first, and make a premultiplied canvas to paint on. Near compares a
 * pixel with a colour one channel at a time within a tolerance, ignoring alpha.
 */
#include "GuiFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace quillon::test {

QImage SolidImage(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void SaveImage(const QImage& image, const std::filesystem::path& path)
{
    // Missing folders are created first, so nested paths under a scratch folder can be written
    // directly.
    std::filesystem::create_directories(path.parent_path());
    // A failed write throws, which stops the test instead of letting it run on without its image.
    if (!image.save(QString::fromStdString(path.string())))
        throw std::runtime_error("cannot write test image " + path.string());
}

QImage Canvas(int width, int height, const QColor& fill)
{
    // This premultiplied format is one QPainter draws into directly; the fill keeps it opaque.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

bool Near(QRgb pixel, const QColor& expected, int tolerance)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

} // namespace quillon::test
