#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CSpeicherManager.h"
#include "LinkContext.h"
#include "MessageTexts.h"
#include "SensorNameList.h"
#include "StateBits.h"
#include "TransferScreen.h"

#include <QImage>

#include <gtest/gtest.h>

#include <mutex>
#include <string>

// The transfer screens at the moments the README shows, drawn to QUILLON_APP_OUTPUT/screenshots/ for
// review; each also checks that the state it pictures is really there.
namespace quillon {
namespace {

constexpr char kSimSensorCode[] = "69 0A 1B";
constexpr char kSensorName[] = "Dachfirst";
// Where the transfer screens put their progress bar, and the middle row of its fill.
constexpr int kBarLeft = 160;
constexpr int kBarWidth = 490;
constexpr int kBarMiddle = 313 + 18 + 43 / 2;
constexpr int kTabs = 6;

class ScreenshotTest : public ::testing::Test, public test::TransferFixture {
protected:
    // Reads the central with the read button of the active screen. In real time the progress
    // timer ticks during the read's closing pause and fills the bar; on the paced clock that pause
    // is shorter than one tick, so the tick is given here.
    void ReadCentral(int readButton)
    {
        Click(Button(readButton));
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(SpeicherManager().HasReadImage());
        dialog->ActiveScreen()->OnTimer(kProgressTimer);
        boxes.Clear();
    }

    // Reads the central, writes it back from screen 8 and shoots the page once the write is past
    // `percent`: the port is held meanwhile, so the job waits at its next block and the bar stands
    // still for the picture. Waits for the write's end afterwards.
    QImage ShootWriteAt(int percent, const char* name, int& shownPercent)
    {
        enum : int { kWriteButton = 1 };
        ReadCentral(2);
        if (::testing::Test::HasFatalFailure() || !GoTo(8))
            return {};
        boxes.Answer(MessageAnswer::Yes);
        Click(Button(kWriteButton));
        LinkContext& link = dialog->DeviceLink().Context();
        std::unique_lock port(link.locks.port, std::defer_lock);
        EXPECT_TRUE(WaitFor([&] { return link.progress.load() >= static_cast<uint32_t>(percent) && port.try_lock(); },
                            60000));
        EXPECT_TRUE(WaitFor([&] { return Bar()->value() >= percent; }));
        shownPercent = Bar()->value();
        const QImage page = Shoot(name);
        if (port.owns_lock())
            port.unlock();
        return page;
    }

    // Screen 9 with the central read there, which selects its only sensor.
    void SensorSelected()
    {
        Open();
        ASSERT_EQ(dialog->SensorNames()->SetSavedName(ReceiverCode(0x690A1B), kSensorName), 0);
        ASSERT_TRUE(GoTo(9));
        ReadCentral(0);
        ASSERT_NE(dialog->StateFlags() & kStateSensorSelected, 0u);
    }
};

// A bar pixel the gradient has filled is strongly blue; the empty rest is pale grey.
bool Filled(const QImage& page, int x)
{
    const QColor pixel = page.pixelColor(x, kBarMiddle);
    return pixel.blue() > 200 && pixel.red() < 80;
}

TEST_F(ScreenshotTest, LoadScreenAfterReadingTheCentral)
{
    enum : int { kFileButton = 1, kReadButton = 2 };
    enum : int { kStatusLine = 0, kResultLine = 1 };
    Open();
    ASSERT_TRUE(GoTo(1));
    ReadCentral(kReadButton);

    const QImage page = Shoot("screen01-read");
    EXPECT_EQ(LineText(kResultLine), Entry(kTextCentralRead));
    EXPECT_NE(LineText(kStatusLine).find("sim:central"), std::string::npos) << LineText(kStatusLine);
    EXPECT_TRUE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    EXPECT_FALSE(Button(0)->isVisible()) << "the template button is for experts only";
    EXPECT_EQ(Bar()->value(), 100);
    EXPECT_TRUE(Filled(page, kBarLeft + 10));
    EXPECT_TRUE(Filled(page, kBarLeft + kBarWidth - 10));
}

TEST_F(ScreenshotTest, SaveScreenWhileTheConfigurationIsWritten)
{
    enum : int { kFileButton = 0, kWriteButton = 1 };
    enum : int { kResultLine = 1 };
    Open();
    ASSERT_TRUE(GoTo(1));
    int shown = 0;
    const QImage page = ShootWriteAt(40, "screen08-writing", shown);
    ASSERT_FALSE(page.isNull());

    EXPECT_LT(shown, 100);
    EXPECT_EQ(LineText(kResultLine), ScreenText(3, 1));
    EXPECT_FALSE(Button(kFileButton)->isEnabled());
    EXPECT_FALSE(Button(kWriteButton)->isEnabled());
    EXPECT_FALSE(dialog->BackButton()->isEnabled());
    EXPECT_TRUE(Filled(page, kBarLeft + 10));
    EXPECT_FALSE(Filled(page, kBarLeft + kBarWidth - 10));

    ASSERT_TRUE(WaitFor([this] { return dialog->RunningWorkers() == 0 && !dialog->TimerActive(0); }, 90000));
    ASSERT_TRUE(WaitIdle());
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), Entry(kTextCentralWritten));
    EXPECT_EQ(LineText(kResultLine), ScreenText(3, 4));
}

// In English, with the fill ending under the percentage: the label keeps light glyphs with a dark
// rim over the fill, so it reads on every part of the gradient.
TEST_F(ScreenshotTest, SaveScreenInEnglishWithTheFillEndingUnderTheLabel)
{
    enum : int { kResultLine = 1 };
    Open();
    dialog->SelectLanguage(1);
    ASSERT_TRUE(GoTo(1));
    int shown = 0;
    const QImage page = ShootWriteAt(50, "screen08-writing-english", shown);
    ASSERT_FALSE(page.isNull());

    EXPECT_EQ(LineText(kResultLine), ScreenText(3, 1));
    EXPECT_EQ(ScreenText(3, 1).rfind("Writing", 0), 0u) << ScreenText(3, 1);
    // The glyphs left of the middle lie on the fill: light strokes with dark rims.
    int light = 0;
    int dark = 0;
    const int middle = kBarLeft + kBarWidth / 2;
    for (int x = middle - 25; x < middle; ++x) {
        for (int y = kBarMiddle - 8; y <= kBarMiddle + 8; ++y) {
            const QColor pixel = page.pixelColor(x, y);
            light += pixel.lightness() > 220 ? 1 : 0;
            dark += pixel.lightness() < 40 ? 1 : 0;
        }
    }
    EXPECT_TRUE(Filled(page, middle - 30));
    EXPECT_GT(light, 5);
    EXPECT_GT(dark, 5);
    ASSERT_TRUE(WaitFor([this] { return dialog->RunningWorkers() == 0 && !dialog->TimerActive(0); }, 90000));
}

TEST_F(ScreenshotTest, SensorLoadScreenWithItsSensorSelected)
{
    enum : int { kReadButton = 0, kFileButton = 2, kSensorReadButton = 3 };
    enum : int { kSensorLine = 1, kResultLine = 2 };
    SensorSelected();

    Shoot("screen09-sensor");
    EXPECT_NE(LineText(kSensorLine).find(std::string(kSimSensorCode) + " (" + kSensorName + ")"), std::string::npos)
        << LineText(kSensorLine);
    EXPECT_EQ(LineText(kResultLine), ScreenText(6, 2));
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    EXPECT_TRUE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kSensorReadButton)->isEnabled());
}

TEST_F(ScreenshotTest, SensorSaveScreenAfterTheSensorWasRead)
{
    enum : int { kFileButton = 0, kWriteButton = 1 };
    enum : int { kSensorLine = 1, kResultLine = 2 };
    SensorSelected();
    Click(Button(3));
    ASSERT_TRUE(WaitIdle(120000));
    ASSERT_NE(dialog->StateFlags() & kStateSensorData, 0u);
    ASSERT_TRUE(GoTo(17));

    Shoot("screen17-sensor-read");
    EXPECT_NE(LineText(kSensorLine).find(kSimSensorCode), std::string::npos) << LineText(kSensorLine);
    EXPECT_EQ(LineText(kResultLine), ScreenText(4, 0));
    EXPECT_TRUE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kWriteButton)->isEnabled());
}

// The tabs are the way between the screens of an area: every transfer screen shows all six.
TEST_F(ScreenshotTest, TransferScreensShowTheirTabsWithTheirOwnMarked)
{
    Open();
    for (const auto& [screen, marked] : {std::pair{1, 0}, std::pair{8, 5}, std::pair{9, 0}, std::pair{17, 4}}) {
        ASSERT_TRUE(GoTo(screen));
        for (int k = 0; k < kTabs; ++k) {
            EXPECT_TRUE(dialog->TabButton(k)->isVisible()) << "screen " << screen << ", tab " << k;
            EXPECT_EQ(dialog->TabButton(k)->IsChecked(), k == marked) << "screen " << screen << ", tab " << k;
        }
    }
}

} // namespace
} // namespace quillon
