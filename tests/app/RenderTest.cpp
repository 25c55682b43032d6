#include "AppFixture.h"
#include "CMyButton.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon {
namespace {

class RenderTest : public ::testing::Test, public test::AppFixture {};

// Draws the start page as the user first sees it, to QUILLON_APP_OUTPUT/startpage.png for review,
// and checks that the shipped bitmaps really reached the window.
TEST_F(RenderTest, StartPageShowsLogoLanguagesAndWorkAreas)
{
    const auto dialog = MakeDialog();
    QTest::mouseClick(dialog->LanguageButton(0), Qt::LeftButton);
    QTest::mouseMove(dialog->WorkAreaButton(1));
    ProcessEvents();
    const QImage page = dialog->grab().toImage();
    ASSERT_EQ(page.size(), QSize(800, 600));
    EXPECT_TRUE(page.save(QStringLiteral(QUILLON_APP_OUTPUT "/startpage.png")));

    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(dialog->LanguageButton(k)->Images().IsLoaded(dialog->LanguageButton(k)->CurrentFrame()));
    for (int k = 0; k < kWorkAreaCount; ++k)
        EXPECT_TRUE(dialog->WorkAreaButton(k)->Images().IsLoaded(dialog->WorkAreaButton(k)->CurrentFrame()));
    // The logo's blue sits in the middle of the page; no key colour shows anywhere.
    int blue = 0;
    int key = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (pixel.red() > 240 && pixel.green() < 20 && pixel.blue() > 240)
                ++key;
            if (y > 230 && y < 440 && pixel.blue() > 150 && pixel.red() < 90)
                ++blue;
        }
    }
    EXPECT_EQ(key, 0);
    EXPECT_GT(blue, 2000);
}

// The frame around a screen: small logo at the top right, footer, back and next.
TEST_F(RenderTest, ScreenFrameShowsTheSmallLogoAndTheFooter)
{
    const auto dialog = MakeDialog({}, {1});
    dialog->SelectLanguage(0);
    ASSERT_EQ(dialog->EnterMode(0, 0), 0);
    for (int k = 0; k < kTabCount; ++k)
        dialog->TabButton(k)->show(); // as a screen's UpdateControls does
    ProcessEvents();
    const QImage page = dialog->grab().toImage();
    EXPECT_TRUE(page.save(QStringLiteral(QUILLON_APP_OUTPUT "/screenframe.png")));
    int logoBlue = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 590; x < 800; ++x)
            logoBlue += page.pixelColor(x, y).red() < 120 ? 1 : 0;
    EXPECT_GT(logoBlue, 300) << "small logo at the top right";
    EXPECT_LT(page.pixelColor(5, 592).red(), 120) << "footer band at the bottom left";
}

} // namespace
} // namespace quillon
