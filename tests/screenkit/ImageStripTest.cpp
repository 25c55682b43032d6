#include "GuiFixtures.h"
#include "ImageStrip.h"
#include "TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quillon {
namespace {

using test::Canvas;
using test::kMagenta;
using test::Near;

// A 4 x 2 bitmap: left half red, right half magenta.
class ImageStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage image = test::SolidImage(4, 2, Qt::red);
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                image.setPixelColor(x, y, kMagenta);
        test::SaveImage(image, folder.Path() / "Bilder" / "knopf.bmp");
        // Windows form, other letter case: the strip must still find the file.
        strip.AddFrame(folder.ProgramPath() + "\\BILDER\\Knopf.BMP");
        strip.SelectFrame(0);
    }

    QImage DrawOnto(QImage canvas, const QRect& target, uint32_t flags, uint32_t transparency = kDefaultKeyColour)
    {
        QPainter painter(&canvas);
        result = strip.Draw(transparency, target, {}, painter, flags);
        painter.end();
        return canvas;
    }

    test::ScratchFolder folder;
    ImageStrip strip;
    int result = 1;
};

TEST_F(ImageStripTest, ColourKeyLeavesMagentaPixelsUndrawn)
{
    const QImage keyed = DrawOnto(Canvas(4, 2, Qt::blue), QRect(0, 0, 4, 2), kDrawColourKey | kDrawNaturalSize);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(QColor(keyed.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(keyed.pixel(3, 1)), QColor(Qt::blue));

    const QImage plain = DrawOnto(Canvas(4, 2, Qt::blue), QRect(0, 0, 4, 2), kDrawNaturalSize);
    EXPECT_EQ(QColor(plain.pixel(3, 1)), kMagenta);
}

TEST_F(ImageStripTest, DisabledFormBlendsAtTheOpacityOfTheTopByte)
{
    const QImage image =
        DrawOnto(Canvas(4, 2, Qt::white), QRect(0, 0, 4, 2), kDrawTranslucent | kDrawColourKey | kDrawNaturalSize,
                 kDisabledKeyColour);
    ASSERT_EQ(result, 0);
    // Red at 80/255 over white: green and blue fall to about 175.
    EXPECT_TRUE(Near(image.pixel(1, 0), QColor(255, 175, 175), 3)) << std::hex << image.pixel(1, 0);
    EXPECT_EQ(QColor(image.pixel(2, 0)), QColor(Qt::white));
}

TEST_F(ImageStripTest, MissingFileHasNoSizeAndDrawReportsNoFrame)
{
    ImageStrip missing;
    missing.AddFrame(folder.ProgramPath() + "\\fehlt.bmp");
    missing.SelectFrame(0);
    EXPECT_EQ(missing.FrameSize(0), QSize(0, 0));
    EXPECT_FALSE(missing.IsCurrentLoaded());
    QImage canvas = Canvas(4, 4, Qt::white);
    QPainter painter(&canvas);
    EXPECT_EQ(missing.Draw(kDefaultKeyColour, QRect(0, 0, 4, 4), {}, painter, 0), kDrawNoFrame);
    EXPECT_EQ(strip.Draw(kDefaultKeyColour, QRect(), {}, painter, 0), kDrawEmptyTarget);
    EXPECT_EQ(strip.Draw(kDefaultKeyColour, QRect(0, 0, 4, 4), QRect(10, 10, 2, 2), painter, 0), kDrawEmptySource);
}

TEST_F(ImageStripTest, SelectFrameIgnoresIndexesOutsideTheStrip)
{
    strip.AddFrame("second.bmp");
    strip.SelectFrame(1);
    strip.SelectFrame(2);
    strip.SelectFrame(-1);
    EXPECT_EQ(strip.Current(), 1);
    EXPECT_EQ(strip.FrameSize(0), QSize(4, 2));
}

struct PlacementCase {
    uint32_t flags;
    QRect target;
    QPoint redAt;     // a pixel that must be red
    QPoint magentaAt; // a pixel that must be magenta
    QPoint untouched; // a pixel that must keep the canvas colour
};

class ImageStripPlacement : public ImageStripTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ImageStripPlacement, PlacesScalesAndCrops)
{
    const PlacementCase& c = GetParam();
    const QImage image = DrawOnto(Canvas(8, 8, Qt::green), c.target, c.flags);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(QColor(image.pixel(c.redAt)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(c.magentaAt)), kMagenta);
    EXPECT_EQ(QColor(image.pixel(c.untouched)), QColor(Qt::green));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ImageStripPlacement,
    ::testing::Values(
        // Natural size at the top left, centred, right and bottom.
        PlacementCase{kDrawNaturalSize, QRect(0, 0, 8, 8), {0, 0}, {3, 1}, {4, 0}},
        PlacementCase{kDrawNaturalSize | kDrawCentreX | kDrawCentreY, QRect(0, 0, 8, 8), {2, 3}, {5, 4}, {1, 3}},
        PlacementCase{kDrawNaturalSize | kDrawRight | kDrawBottom, QRect(0, 0, 8, 8), {4, 6}, {7, 7}, {3, 7}},
        // Wider than the target: centred keeps the middle columns, right keeps the magenta edge.
        PlacementCase{kDrawNaturalSize | kDrawCentreX, QRect(0, 0, 2, 2), {0, 0}, {1, 0}, {2, 0}},
        PlacementCase{kDrawNaturalSize | kDrawRight, QRect(0, 0, 3, 2), {0, 0}, {1, 0}, {3, 0}},
        // Stretched to the whole target; fitted keeping the 2:1 aspect.
        PlacementCase{0, QRect(0, 0, 8, 4), {3, 3}, {4, 3}, {0, 5}},
        PlacementCase{kDrawFit, QRect(0, 0, 8, 8), {3, 3}, {4, 3}, {0, 4}},
        // Covering a square crops the sides; centred that leaves the red-magenta seam in the middle.
        PlacementCase{kDrawFit | kDrawCover | kDrawCentreX, QRect(0, 0, 4, 4), {1, 3}, {2, 3}, {5, 0}}));

TEST_F(ImageStripTest, SmoothReductionAveragesCoveredPixels)
{
    for (uint32_t smooth : {kDrawSmoothFixed, kDrawSmoothFloat}) {
        // 4 x 2 to 2 x 1: each destination pixel is one colour; 1 x 1 mixes red and magenta.
        const QImage halved = DrawOnto(Canvas(2, 1, Qt::black), QRect(0, 0, 2, 1), smooth);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(QColor(halved.pixel(0, 0)), QColor(Qt::red));
        const QImage mixed = DrawOnto(Canvas(1, 1, Qt::black), QRect(0, 0, 1, 1), smooth);
        EXPECT_TRUE(Near(mixed.pixel(0, 0), QColor(255, 0, 128), 1)) << std::hex << mixed.pixel(0, 0);
    }
}

TEST_F(ImageStripTest, SmoothEnlargementMixesNeighboursAndRefusesMixedScaling)
{
    const QImage wide = DrawOnto(Canvas(8, 4, Qt::black), QRect(0, 0, 8, 4), kDrawSmoothFloat);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(QColor(wide.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(wide.pixel(7, 3)), kMagenta);

    // Wider but lower: grows one way and shrinks the other.
    const QImage refused = DrawOnto(Canvas(8, 1, Qt::black), QRect(0, 0, 8, 1), kDrawSmoothFixed);
    EXPECT_EQ(result, kDrawScaleFailed);
    EXPECT_EQ(QColor(refused.pixel(0, 0)), QColor(Qt::black));
}

TEST_F(ImageStripTest, PngFramesLoadToo)
{
    test::SaveImage(test::SolidImage(3, 5, Qt::yellow), folder.Path() / "logo.png");
    ImageStrip png;
    png.AddFrame(folder.ProgramPath() + "\\logo.png");
    EXPECT_EQ(png.FrameSize(0), QSize(3, 5));
}

TEST_F(ImageStripTest, DrawCurrentUsesStoredTargetAndTurnsTranslucentWhenDisabled)
{
    strip.SetTarget(QRect(0, 0, 4, 2));
    strip.SetDrawFlags(kDrawNaturalSize | kDrawColourKey);
    strip.SetTransparency(kDisabledKeyColour);
    QImage enabled = Canvas(4, 2, Qt::white);
    QImage disabled = Canvas(4, 2, Qt::white);
    {
        QPainter a(&enabled);
        strip.DrawCurrent(a, Dimmed::No);
        QPainter b(&disabled);
        strip.DrawCurrent(b, Dimmed::Yes);
    }
    EXPECT_EQ(QColor(enabled.pixel(0, 0)), QColor(Qt::red));
    EXPECT_TRUE(Near(disabled.pixel(0, 0), QColor(255, 175, 175), 3));
}

} // namespace
} // namespace quillon
