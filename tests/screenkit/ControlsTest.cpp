/*
 * Tests single controls one at a time: the static text's defaults, measuring and painting; the
 * slider's measure and its answers to control messages; and the progress bar's text templates, bar
 * geometry, gradient and two-colour text. It also covers the object group's immediate and queued
 * broadcasts, and the group frame's caption clipping and inner rectangle. CountNear sums the
 * pixels of a grab within a per-channel tolerance of a colour. It is used where anti-aliased text
 * makes exact matches unreliable.
 */
#include "CMyObjGroup.h"
#include "CMyProgressCtrl.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "Colours.h"
#include "ControlMessageEvent.h"
#include "FitText.h"
#include "FontTable.h"
#include "GroupFrame.h"
#include "GuiFixtures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace quillon {
namespace {

using test::Near;

// Counts the pixels of a grab that are close to a colour.
int CountNear(const QImage& image, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += Near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

TEST(CMyStatic, DefaultsAndMeasure)
{
    CMyStatic text;
    text.resize(120, 40);
    EXPECT_EQ(text.Format(), kDefaultStaticFormat);
    EXPECT_EQ(text.TextColour(), QApplication::palette().color(QPalette::WindowText));

    QSize size;
    // With no text and -1 as the second argument, the measured size equals the widget's own 120 x
    // 40.
    ASSERT_EQ(text.Measure(size, -1), 0);
    EXPECT_EQ(size, QSize(120, 40));

    // The backslash is escaped, so the text holds a literal backslash-n, which the fitting code
    // turns into a line break. That gives two lines, with height 2 × line height + 2 and width of
    // the wider line + 5.
    text.SetText(QStringLiteral("Zeile eins\\nZeile zwei"));
    ASSERT_EQ(text.Measure(size, 0), 0);
    const QFontMetrics metrics(text.font());
    EXPECT_EQ(size.height(), 2 * metrics.height() + 2);
    EXPECT_EQ(size.width(), metrics.horizontalAdvance(QStringLiteral("Zeile zwei")) + 5);

    text.SetText(QString());
    ASSERT_EQ(text.Measure(size, 0), 0);
    // Empty text measures as 0 x 0 rather than falling back to the widget size.
    EXPECT_EQ(size, QSize(0, 0));
}

TEST(CMyStatic, PaintsItsOwnTextInItsColourOverTheParent)
{
    QWidget parent;
    parent.resize(200, 40);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    auto* text = new CMyStatic(&parent);
    text->setGeometry(0, 0, 200, 40);
    text->SetStyle(kTextPoolStyle);
    text->SetText(QStringLiteral("Überschrift"));
    // ColourFromBgr reads the bytes as blue, green, red, so 0xC58934 becomes red 0x34, green 0x89,
    // blue 0xC5, the colour counted below.
    text->SetTextColour(ColourFromBgr(0xC58934)); // the headings' blue
    // Only the text given to SetText is painted; this widget-level text must leave no trace.
    text->setText(QStringLiteral("window text is not drawn"));
    parent.show();

    const QImage shown = parent.grab().toImage();
    EXPECT_GT(CountNear(shown, QColor(0x34, 0x89, 0xC5), 10), 10);
    // The bottom-right corner lies outside the glyphs, and the static does not fill its
    // background.
    EXPECT_TRUE(Near(shown.pixel(199, 39), Qt::white, 0)); // transparent: the parent's white stays

    text->Enable(false);
    const QImage disabled = parent.grab().toImage();
    // Once disabled, not one pixel is near the heading colour, so the text colour is not used in
    // the disabled state.
    EXPECT_EQ(CountNear(disabled, QColor(0x34, 0x89, 0xC5), 10), 0);
}

TEST(CMySliderCtrl, MeasuresItsClientAndAnswersControlMessages)
{
    CMySliderCtrl slider;
    slider.resize(150, 24);
    QSize size;
    ASSERT_EQ(slider.Measure(size, 0), 0);
    EXPECT_EQ(size, QSize(150, 24));
    // kCtlEnable with wParam 0 disables the slider and reports that it was handled; kCtlCheck is
    // not handled by a slider, so false comes back.
    EXPECT_TRUE(SendControlMessage(&slider, kCtlEnable, 0, 0));
    EXPECT_FALSE(slider.isEnabled());
    EXPECT_FALSE(SendControlMessage(&slider, kCtlCheck, 1, 0));
}

struct ProgressCase {
    int minimum;
    int maximum;
    int position;
    const char* textTemplate;
    const char* shown;
};

class ProgressText : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressText, ReplacesPercentageAndPosition)
{
    const ProgressCase& c = GetParam();
    CMyProgressCtrl bar;
    bar.setRange(c.minimum, c.maximum);
    bar.setValue(c.position);
    bar.SetTemplate(QString::fromUtf8(c.textTemplate));
    EXPECT_EQ(bar.ShownText().toStdString(), c.shown);
}

// Worked cases: 50 of 0..200 is 25%. %b gives the position itself. The trailing space of "%a% " is
// trimmed. 150 in 100..300 is (150 − 100) / 200 = 25%. An empty range 5..5 shows nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressText,
                         ::testing::Values(ProgressCase{0, 200, 50, "%a%", "25%"},
                                           ProgressCase{0, 200, 50, "%b von 200", "50 von 200"},
                                           ProgressCase{0, 100, 100, "%a% ", "100%"},
                                           ProgressCase{100, 300, 150, "%a%", "25%"},
                                           ProgressCase{5, 5, 5, "%a%", ""}));

// The transfer screens' bar: 110 x 24, insets 5 and 2, blue to cyan.
std::unique_ptr<CMyProgressCtrl> TransferBar(uint32_t extraStyle = 0)
{
    // The insets leave a 100 x 20 track inside 110 x 24, so a value of 50 in 0..100 covers exactly
    // 50 pixels.
    auto bar = std::make_unique<CMyProgressCtrl>();
    bar->resize(110, 24);
    bar->SetStyle(0x14000001 | extraStyle);
    bar->SetColour(ColourFromBgr(0xFFFF00), kProgressBarFar);
    bar->SetColour(ColourFromBgr(0xFF0000), kProgressBarOrigin);
    bar->SetInsets(5, 2);
    bar->setRange(0, 100);
    bar->setValue(50);
    return bar;
}

TEST(CMyProgressCtrl, BarCoversItsShareOfTheInsetArea)
{
    // From the origin the bar starts at the left inset, x = 5. From the far end it starts at 110 −
    // 5 − 50 = 55. The block of length 20 ends 60 pixels from the origin (x = 65), so it starts at
    // 45.
    EXPECT_EQ(TransferBar()->BarRectangle(), QRect(5, 2, 50, 20));
    EXPECT_EQ(TransferBar(kProgressFromFarEnd)->BarRectangle(), QRect(55, 2, 50, 20));
    auto block = TransferBar(kProgressBlock);
    block->SetBlockLength(20);
    // Leading edge at 50 * (100 + 20) / 100 = 60 from the origin.
    EXPECT_EQ(block->BarRectangle(), QRect(45, 2, 20, 20));
    auto empty = TransferBar();
    empty->setRange(7, 7);
    // With minimum equal to maximum the bar has no extent.
    EXPECT_TRUE(empty->BarRectangle().isEmpty());
}

TEST(CMyProgressCtrl, HalfwayGradientRunsFromOriginColourToTheMiddleTone)
{
    auto bar = TransferBar();
    bar->SetStyle(0x04000001); // no text, so only the bar is measured
    const QImage image = bar->grab().toImage();
    // Column 5 is the origin colour, pure blue. Column 54 is the bar's last column, half way along
    // the track, so green has risen to about 127 toward the cyan at the far end.
    EXPECT_TRUE(Near(image.pixel(5, 12), QColor(0, 0, 255), 6)) << std::hex << image.pixel(5, 12);
    EXPECT_TRUE(Near(image.pixel(54, 12), QColor(0, 127, 255), 6)) << std::hex << image.pixel(54, 12);
    // Column 60 is past the bar's end and column 2 lies in the left inset; both must be exactly
    // the background colour.
    EXPECT_EQ(QColor(image.pixel(60, 12)), bar->Colour(kProgressBackground));
    EXPECT_EQ(QColor(image.pixel(2, 12)), bar->Colour(kProgressBackground)); // inset stays background
}

TEST(CMyProgressCtrl, TextTakesTheOverBarColourWhereItCrossesTheBar)
{
    auto bar = TransferBar();
    // At 60 wide the track is 60 − 10 = 50 pixels, so 50% fills x = 5..29 and the bar ends at x =
    // 30. That is the split used below: over-bar green only left of it, plain red only right of
    // it.
    bar->resize(60, 24);
    bar->setValue(50); // the bar ends in the middle of "50%"
    bar->SetColour(Qt::red, kProgressTextColour);
    bar->SetColour(Qt::green, kProgressTextOverBar);
    const QImage image = bar->grab().toImage();
    int redLeft = 0;
    int greenRight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            redLeft += (x < 30 && Near(image.pixel(x, y), Qt::red, 40)) ? 1 : 0;
            greenRight += (x >= 30 && Near(image.pixel(x, y), Qt::green, 40)) ? 1 : 0;
        }
    EXPECT_EQ(redLeft, 0);
    EXPECT_EQ(greenRight, 0);
    // Both colours must still appear, so neither half of the text is simply missing.
    EXPECT_GT(CountNear(image, Qt::red, 40), 0);
    EXPECT_GT(CountNear(image, Qt::green, 40), 0);
}

TEST(CMyObjGroup, BroadcastActsAtOnceOrQueues)
{
    QWidget window;
    auto* a = new CMySliderCtrl(&window);
    auto* b = new CMySliderCtrl(&window);
    window.show();
    CMyObjGroup group;
    // Adding the same control twice keeps one entry, giving a count of 2; a null member is refused
    // with a negative result.
    ASSERT_EQ(group.Add(a), 0);
    ASSERT_EQ(group.Add(b), 0);
    ASSERT_EQ(group.Add(a), 0);
    EXPECT_EQ(group.Count(), 2);
    EXPECT_LT(group.Add(nullptr), 0);

    // With nullptr as the second argument every member receives the message; wParam 0 disables
    // them.
    EXPECT_EQ(group.Broadcast(kCtlEnable, nullptr, 0, 0), 0);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    // Naming a member narrows the broadcast to it, so only b is hidden and a stays visible.
    EXPECT_EQ(group.Broadcast(kCtlShow, b, 0, 0), 0);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());

    // Other messages are queued: nothing happens before the event loop runs.
    EXPECT_EQ(group.Broadcast(kCtlEnable + 100, nullptr, 0, 0), 0);
    // First and Next walk the members in the order they were added and return nullptr past the
    // last.
    EXPECT_EQ(group.First(), a);
    EXPECT_EQ(group.Next(), b);
    EXPECT_EQ(group.Next(), nullptr);

    delete b; // a member that is gone aborts the broadcast
    // A broadcast that meets a destroyed member returns a negative result.
    EXPECT_LT(group.Broadcast(kCtlRedraw, nullptr, 1, 0), 0);
    group.Remove(nullptr);
    // After Remove(nullptr) only the surviving member is counted.
    EXPECT_EQ(group.Count(), 1);
}

TEST(GroupFrame, CaptionIsClippedToTheFrameWidthLessTen)
{
    // Twenty W's are far wider than the frame, so the caption must be clipped.
    QImage canvas = test::Canvas(60, 60, Qt::white);
    GroupFrame frame;
    frame.SetKind(kGroupFrameCaptioned);
    frame.SetCaption(QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    frame.SetRectangle(QRect(0, 0, 60, 60));
    QPainter painter(&canvas);
    painter.setFont(GetFont(2));
    const QRect caption = frame.CaptionRectangle(painter);
    frame.Draw(painter);
    painter.end();

    // The caption starts 5 in and is 60 − 10 = 50 wide. Its height is the font's line height,
    // capped at 30.
    EXPECT_EQ(caption, QRect(5, 0, 50, std::min(QFontMetrics(GetFont(2)).height(), 30)));
    // Between the clipped caption and the right edge only the line at the caption's middle runs.
    const int middle = caption.top() + caption.height() / 2;
    for (int x = 56; x < 59; ++x) {
        for (int y = caption.top(); y < middle; ++y)
            EXPECT_EQ(QColor(canvas.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
        // Right of the clipped caption, columns 56 to 58 are blank above the caption's middle, and
        // the top edge line runs at that middle.
        EXPECT_FALSE(Near(canvas.pixel(x, middle), Qt::white, 40)) << x;
    }
    bool inked = false;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        inked = inked || !Near(canvas.pixel(53, y), Qt::white, 40);
    EXPECT_TRUE(inked);
    EXPECT_FALSE(Near(canvas.pixel(0, 59), Qt::white, 40)); // the frame's corners
    EXPECT_FALSE(Near(canvas.pixel(59, 59), Qt::white, 40));
}

TEST(GroupFrame, WithoutCaptionTheWholeRectangleIsFramedAndOtherKindsDrawNothing)
{
    QImage canvas = test::Canvas(20, 20, Qt::white);
    GroupFrame frame;
    frame.SetRectangle(QRect(0, 0, 20, 20));
    {
        QPainter painter(&canvas);
        frame.Draw(painter); // kind 0
    }
    EXPECT_EQ(QColor(canvas.pixel(0, 0)), QColor(Qt::white));
    frame.SetKind(kGroupFrameCaptioned);
    {
        QPainter painter(&canvas);
        frame.Draw(painter);
    }
    EXPECT_NE(QColor(canvas.pixel(0, 0)), QColor(Qt::white));
    EXPECT_NE(QColor(canvas.pixel(19, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(canvas.pixel(10, 10)), QColor(Qt::white));
    frame.SetRectangle(QRect(10, 20, 100, 80));
    // The inner rectangle is inset 11 on the left, right and bottom and 17 at the top: 10 + 11 =
    // 21, 20 + 17 = 37, 100 − 22 = 78, 80 − 28 = 52.
    EXPECT_EQ(frame.GetInnerRectangle(), QRect(21, 37, 78, 52));
}

} // namespace
} // namespace quillon
