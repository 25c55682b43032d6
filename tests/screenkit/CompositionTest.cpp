/*
 * Draws a set of controls together on one white board and checks the grabbed picture. The board
 * paints a captioned group frame. On it sit a heading, two bitmap push buttons (one disabled), a
 * check button, two linked radio buttons, a progress bar and a slider. The button bitmaps are six
 * discs on a magenta key background. They are written to a scratch folder and named by
 * Windows-style program paths. The grab must contain no magenta at all, the two discs must show
 * their expected colours, and the picture is saved as a PNG for review.
 */
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "Colours.h"
#include "FontTable.h"
#include "GroupFrame.h"
#include "GuiFixtures.h"
#include "TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// A white page that draws one captioned group frame, as a screen's Paint does.
class Board : public QWidget {
public:
    Board()
    {
        frame.SetKind(kGroupFrameCaptioned);
        frame.SetCaption(QStringLiteral("Optionen"));
        frame.SetRectangle(QRect(220, 10, 190, 110));
    }
    GroupFrame frame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The white fill comes first, so the frame and the controls' see-through areas end up over
        // white, which the disabled-disc colour check depends on.
        painter.fillRect(rect(), Qt::white);
        // The font is set on the painter before Draw, the same slot the group frame test measures
        // its caption against.
        painter.setFont(GetFont(2));
        frame.Draw(painter);
    }
};

// A 32 x 32 disc of the colour on a magenta key background.
QImage Disc(const QColor& colour)
{
    // Every pixel outside the ellipse keeps the key colour, so any undrawn key pixel left in the
    // grab shows up as magenta.
    QImage image = test::SolidImage(32, 32, test::kMagenta);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRect(2, 2, 28, 28));
    return image;
}

TEST(Composition, ControlsDrawTogetherWithoutKeyColourAndSaveForReview)
{
    test::ScratchFolder folder;
    std::array<std::string, 6> frames;
    // The enabled button is expected to show blue, the last colour. The disabled one is expected
    // to show the dark grey blended toward white.
    const QColor colours[6] = {Qt::darkGreen, Qt::yellow, Qt::gray, Qt::darkGray, Qt::darkBlue, Qt::blue};
    for (int i = 0; i < 6; ++i) {
        const std::string name = "disc" + std::to_string(i) + ".bmp";
        test::SaveImage(Disc(colours[i]), folder.Path() / name);
        // The strip is given the Windows form of the path rather than the filesystem path used to
        // write the file; the image strip tests show it resolves this form.
        frames[static_cast<std::size_t>(i)] = folder.ProgramPath() + "\\" + name;
    }

    Board board;
    board.resize(420, 230);
    auto* heading = new CMyStatic(&board);
    heading->setGeometry(10, 5, 200, 40);
    heading->setFont(GetFont(8));
    heading->SetStyle(kTextPoolStyle);
    heading->SetTextColour(ColourFromBgr(0xC58934));
    heading->SetText(QStringLiteral("Daten laden"));

    // Both bitmap buttons share this style and layout, so they differ only in their enabled state.
    const uint32_t push = kButtonDrawBitmaps | kButtonDrawText | kButtonHoverTracking | kButton3D | 0x19;
    auto* next = new CMyButton(&board);
    next->setGeometry(10, 50, 80, 70);
    next->SetStyle(push);
    next->SetLayout(0xC4208022);
    next->setText(QStringLiteral("Weiter"));
    // SetBitmaps returns 0 when all six frames are accepted; a failure stops the test before
    // anything is drawn.
    ASSERT_EQ(next->SetBitmaps(frames), 0);

    auto* off = new CMyButton(&board);
    off->setGeometry(100, 50, 80, 70);
    off->SetStyle(push);
    off->SetLayout(0xC4208022);
    off->setText(QStringLiteral("Aus"));
    ASSERT_EQ(off->SetBitmaps(frames), 0);
    // The button is disabled after its bitmaps are set, so the disabled appearance comes from the
    // same frames.
    off->setEnabled(false);

    auto* expert = new CMyButton(&board);
    expert->setGeometry(230, 30, 170, 24);
    expert->SetStyle(0x01808019);
    expert->SetLayout(0xC4082020);
    expert->setText(QStringLiteral("Expertenmodus"));
    expert->SetCheck(true);

    auto* radioA = new CMyButton(&board);
    auto* radioB = new CMyButton(&board);
    radioA->setGeometry(230, 60, 170, 24);
    radioB->setGeometry(230, 88, 170, 24);
    for (CMyButton* radio : {radioA, radioB}) {
        radio->SetStyle(kButtonRadio | kButtonDrawText | 0x19);
        radio->SetLayout(0xC4082020);
    }
    radioA->setText(QStringLiteral("Zentrale"));
    radioB->setText(QStringLiteral("Sensor"));
    // The pair is linked before radioB is checked, so the check is made on a linked group.
    ASSERT_EQ(radioA->LinkRadio(radioB), 0);
    radioB->SetCheck(true);

    auto* progress = new CMyProgressCtrl(&board);
    progress->setGeometry(10, 140, 400, 24);
    progress->SetStyle(0x14000001);
    progress->SetColour(ColourFromBgr(0xFFFF00), kProgressBarFar);
    progress->SetColour(ColourFromBgr(0xFF0000), kProgressBarOrigin);
    progress->SetInsets(5, 2);
    progress->setRange(0, 100);
    progress->setValue(50);

    auto* slider = new CMySliderCtrl(&board);
    slider->setGeometry(10, 180, 400, 30);
    slider->setRange(0, 10);
    slider->setValue(3);

    // The board must be shown before the grab so the child controls are laid out and painted.
    board.show();
    const QImage shown = board.grab().toImage();
    ASSERT_FALSE(shown.isNull());
    int magenta = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            magenta += test::Near(shown.pixel(x, y), test::kMagenta, 30) ? 1 : 0;
    // Each channel within 30 of magenta counts, so even key pixels blended by scaling or smoothing
    // would be caught.
    EXPECT_EQ(magenta, 0);
    // The enabled disc is drawn opaque; the disabled one only at 80/255 over white.
    // Both discs sit centred across and down in their buttons, around y = 85.
    EXPECT_TRUE(test::Near(shown.pixel(50, 85), Qt::blue, 10)) << std::hex << shown.pixel(50, 85);
    // 215 follows from dark grey (128) at 80/255 over white: 255 − (255 − 128) × 80 / 255 ≈ 215 in
    // each channel.
    EXPECT_TRUE(test::Near(shown.pixel(140, 85), QColor(215, 215, 215), 10)) << std::hex << shown.pixel(140, 85);
    // QUILLON_GUI_OUTPUT names the folder the review picture goes to; a failed save fails the
    // test.
    EXPECT_TRUE(shown.save(QStringLiteral(QUILLON_GUI_OUTPUT "/controls.png")));
}

} // namespace
} // namespace quillon
