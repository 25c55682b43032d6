#include "SensorPageFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "Languages.h"
#include "PageLook.h"
#include "SensorNameList.h"
#include "SimSensor.h"
#include "SimTelegram.h"
#include "TextHelpers.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

// The sensor's name page, and all sensor pages in every language of the window, drawn to
// QUILLON_APP_OUTPUT/screenshots/ for review and checked for what a reviewer looks for.
namespace quillon {
namespace {

class SensorNamePageTest : public ::testing::Test, public test::SensorPageFixture {
protected:
    [[nodiscard]] uint32_t ParseGroupCode(int group) const { return SensorGroupCode(ParseHex32(SensorCode()), group); }
};

TEST_F(SensorNamePageTest, GroupsWithoutNamesGetTheDefaultsAndARenameReachesTheOtherPages)
{
    OpenWithSensor();
    ASSERT_TRUE(GoTo(10));
    QTreeWidget* names = List();
    ASSERT_GE(names->topLevelItemCount(), 5);
    const std::string type = ScreenText(4, 0);
    for (int group = 0; group < 5; ++group) {
        const std::string letter(1, static_cast<char>('A' + group));
        EXPECT_EQ(Utf8(names->topLevelItem(group)->text(1)), type + " " + letter);
        EXPECT_EQ(Utf8(names->topLevelItem(group)->text(3)), SensorCode() + " 0" + letter);
    }
    // Shown is saved: the defaults are in the file at once.
    SensorNameList saved;
    ASSERT_EQ(saved.Load(SharedFolder().string(), "/nonexistent"), 0);
    EXPECT_EQ(saved.GetSavedName(ParseGroupCode(1)), type + " B");

    ClickRow(names, 1);
    EXPECT_EQ(Utf8(Edit()->text()), type + " B");
    TypeOver(Edit(), QString::fromUtf8("Südseite"));
    EXPECT_EQ(Utf8(names->topLevelItem(1)->text(1)), "Südseite");
    Leave("back");
    ASSERT_EQ(saved.Load(SharedFolder().string(), "/nonexistent"), 0);
    EXPECT_EQ(saved.GetSavedName(ParseGroupCode(1)), "S\xFC" "dseite") << "kept in Windows-1252";

    ASSERT_TRUE(GoTo(12));
    EXPECT_EQ(Utf8(Radio(1)->text()), "Südseite");
    ASSERT_TRUE(GoTo(18));
    EXPECT_EQ(Utf8(Radio(1)->text()), "Südseite");
}

class SensorScreenshotTest : public ::testing::TestWithParam<int>, public test::SensorPageFixture {
protected:
    void SetUp() override
    {
        OpenWithSensor("-BOSS -EXPERT -USEUWSDAMMULTI");
        dialog->SelectLanguage(GetParam());
        ProcessEvents();
    }

    void ShootPage(int screen)
    {
        // Group A with a sun range around the south-east and twilight switching on.
        const uint8_t sun[] = {6, 2, 1, 1}; // direction, its half-width, height centre, its half-width
        ASSERT_EQ(Memory().StoreSensorData(0x106 + 8, sizeof sun, sun), 0);
        const uint8_t twilight = 0x11;
        ASSERT_EQ(Memory().StoreSensorData(0x106 + 2, 1, &twilight), 0);
        ASSERT_TRUE(GoTo(screen));
        // The readings of a minute in which the sensor measured the brightness.
        const SimTelegram readings = SimSensor::ReadingsAt(central->Sensor().Code(), std::chrono::minutes(4));
        central->SendUnsolicited(simtelegram::FrameOf(readings), clock.Now());
        // Shown once the page no longer waits for the link: its tabs lead on again.
        EXPECT_TRUE(WaitFor([this] { return dialog->TabButton(5)->isEnabled(); }));
        WaitFor([] { return false; }, 200);
        const std::string name = "screen" + std::to_string(screen) + test::LanguageSuffix(GetParam());
        const QString folder = QStringLiteral(QUILLON_APP_OUTPUT "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QImage page = dialog->grab().toImage();
        EXPECT_EQ(page.size(), QSize(800, 600));
        EXPECT_TRUE(page.save(folder + "/" + QString::fromStdString(name) + ".png"));
        test::ExpectTidy(*dialog);
    }
};

TEST_P(SensorScreenshotTest, Names) { ShootPage(10); }
TEST_P(SensorScreenshotTest, SunAndTemperature) { ShootPage(12); }
TEST_P(SensorScreenshotTest, Twilight) { ShootPage(13); }
TEST_P(SensorScreenshotTest, WindAndRain) { ShootPage(14); }
TEST_P(SensorScreenshotTest, General) { ShootPage(15); }
TEST_P(SensorScreenshotTest, Test) { ShootPage(18); }

INSTANTIATE_TEST_SUITE_P(Languages, SensorScreenshotTest, test::AllLanguages(), test::LanguageName());

} // namespace
} // namespace quillon
