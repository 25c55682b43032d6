#include "SensorPageFixture.h"

#include "CMyButton.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherEEUWS01.h"
#include "ControlPools.h"
#include "SimSensor.h"
#include "SimTelegram.h"
#include "TextHelpers.h"

#include <QDateTime>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// The sensor pages and the sensor: readings and clock as the sensor sends them, the clock set to
// the PC's time, the test telegrams, and what the general page writes when.
namespace quillon {
namespace {

using Layout = CSpeicherEEUWS01;
using std::chrono::minutes;

class SensorPagesLinkTest : public ::testing::Test, public test::SensorPageFixture {
protected:
    [[nodiscard]] SimRadioCode SimCode() const { return central->Sensor().Code(); }

    // The line of the page that shows a text of the object, in the order the page claims its lines.
    [[nodiscard]] std::string Shown(int line) const { return LineText(line); }

    // A text of the description with its markers filled, as the page fills it.
    [[nodiscard]] std::string Filled(int object, int line, const std::vector<std::pair<std::string, std::string>>& values) const
    {
        std::string text = ScreenText(object, line);
        for (const auto& [marker, value] : values)
            if (const std::size_t at = text.find(marker); at != std::string::npos)
                text.replace(at, marker.size(), value);
        return text;
    }

    // The readings telegram the sensor sends in the minute that starts `step` minutes from 0.
    [[nodiscard]] SimTelegram ReadingsOfMinute(int step) const
    {
        return SimSensor::ReadingsAt(SimCode(), minutes(step));
    }
};

std::string Real(const char* format, double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The brightness as telegram bytes 7 and 8 carry it, and whether bit 2 of byte 7 says it was
// measured; the sensor's telegram of minute 9 of every ten has it clear.
struct FlagCase {
    const char* name;
    int screen;
    int brightnessLine; // the page's line of the brightness reading
    int minute;
};

class BrightnessFlagTest : public ::testing::WithParamInterface<FlagCase>, public SensorPagesLinkTest {};

TEST_P(BrightnessFlagTest, BothPagesShowTheValueOnlyWhenTheSensorSaysItMeasuredIt)
{
    const FlagCase& c = GetParam();
    OpenWithSensor();
    ASSERT_TRUE(GoTo(c.screen));
    // The page's own request is answered first: its tabs lead on again, and the sensor's
    // answer has come.
    ASSERT_TRUE(WaitFor([this] { return dialog->TabButton(5)->isEnabled(); }));
    WaitFor([] { return false; }, 200);
    const SimTelegram sent = ReadingsOfMinute(c.minute);
    const bool measured = (sent[7] & 0x04) != 0;
    ASSERT_EQ(measured, c.minute % 10 != 9) << "the sensor's pattern";
    const int value = ((sent[7] << 8) & 0x3FF) | sent[8];
    central->SendUnsolicited(simtelegram::FrameOf(sent), clock.Now());
    const std::string expected =
        measured ? Filled(2, 1, {{"%d", std::to_string(value)}}) : ScreenText(2, 0);
    EXPECT_TRUE(WaitFor([&] { return Shown(c.brightnessLine) == expected; }))
        << Shown(c.brightnessLine) << " instead of " << expected;
}

INSTANTIATE_TEST_SUITE_P(Pages, BrightnessFlagTest,
                         ::testing::Values(FlagCase{"SunMeasured", 12, 10, 3}, FlagCase{"SunNotMeasured", 12, 10, 9},
                                           FlagCase{"TwilightMeasured", 13, 3, 3},
                                           FlagCase{"TwilightNotMeasured", 13, 3, 19}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// The readings the pages show are the sensor's of the minute it answered in.
TEST_F(SensorPagesLinkTest, TheThresholdPagesShowTheReadingsTheSensorSends)
{
    OpenWithSensor();
    ASSERT_TRUE(GoTo(14));
    const auto wind = [&](const SimTelegram& t) {
        return Filled(2, 1, {{"%d", Real("%1.1f", ((((t[14] << 8) & 0x3FF) | t[15]) / 10.0))}});
    };
    const auto rain = [&](const SimTelegram& t) { return ScreenText(7, (t[12] & 0x80) != 0 ? 2 : 1); };
    // Wind and rain lines of screen 14: label, wind, rain.
    constexpr int kWindLine = 1;
    constexpr int kRainLine = 2;
    // The page asked when it was shown; a later answer shows a later minute.
    const auto minute = [&] { return static_cast<int>(std::chrono::duration_cast<minutes>(clock.Now()).count()); };
    const auto requests = [&] {
        std::size_t count = 0;
        for (const SimTelegram& t : central->Sensor().Heard())
            count += t[telegram::kGroup] == SimSensor::kReadingsGroup && t[telegram::kCommand] == 0x40 ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(WaitFor([this] { return dialog->TabButton(5)->isEnabled(); })) << "the first answer came";
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(requests(), 1u) << "asked once when shown, not again after the answer";
    const int from = minute();
    Click(Button(0)); // the read button
    ASSERT_TRUE(WaitFor([&] { return Shown(kWindLine) != ScreenText(2, 0); }));
    const int to = minute();
    bool matched = false;
    for (int step = from - 1; step <= to && !matched; ++step) {
        const SimTelegram t = ReadingsOfMinute(step);
        matched = Shown(kWindLine) == wind(t) && Shown(kRainLine) == rain(t);
    }
    EXPECT_TRUE(matched) << Shown(kWindLine) << " / " << Shown(kRainLine) << " in minutes " << from << ".." << to;
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(requests(), 2u) << "and once more on the read button";
}

// Tests 1..6 of screen 18: radios 5..10; start and stop are buttons 0 and 1. A template's bytes
// are taken with their blanks removed, twelve at most.
struct TelegramCase {
    const char* name;
    int group;
    int test;
    bool start;
    int templateLine;
};

class TestTelegramTest : public ::testing::WithParamInterface<TelegramCase>, public SensorPagesLinkTest {};

TEST_P(TestTelegramTest, TheSensorReceivesTheTemplateForTheChosenGroup)
{
    const TelegramCase& c = GetParam();
    OpenWithSensor();
    ASSERT_TRUE(GoTo(18));
    Press(Radio(c.group));
    Press(Radio(5 + c.test));
    CMyButton* button = Button(c.start ? 0 : 1);
    ASSERT_TRUE(button->isEnabled());
    central->Sensor().ClearHeard();
    Click(button);
    ASSERT_TRUE(WaitFor([&] { return !central->Sensor().Heard().empty(); }));
    const SimTelegram heard = central->Sensor().Heard().back();

    const std::string digits = RemoveBlanks(ScreenText(10, c.templateLine));
    std::vector<uint8_t> expected(12, 0);
    for (std::size_t i = 0; i < expected.size() && 2 * i + 1 < digits.size(); ++i)
        expected[i] = static_cast<uint8_t>(std::stoi(digits.substr(2 * i, 2), nullptr, 16));
    EXPECT_EQ(heard[telegram::kGroup], expected[0]);
    EXPECT_EQ(heard[telegram::kCommand], expected[1]);
    EXPECT_EQ(heard[telegram::kParameter], 'A' + c.group);
    EXPECT_EQ(heard[telegram::kMode], 1) << "the sensor acknowledges";
    EXPECT_EQ(std::vector<uint8_t>(heard.begin() + telegram::kExtension, heard.begin() + telegram::kExtension + 10),
              std::vector<uint8_t>(expected.begin() + 2, expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Tests, TestTelegramTest,
                         ::testing::Values(TelegramCase{"SunForGroupC", 2, 0, true, 0},
                                           TelegramCase{"TwilightStopForGroupA", 0, 1, false, 2},
                                           TelegramCase{"RunThroughWithTwelveBytes", 4, 5, true, 7}),
                         [](const ::testing::TestParamInfo<TelegramCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SensorPagesLinkTest, ATestWithoutAStopTelegramCannotBeStopped)
{
    OpenWithSensor();
    ASSERT_TRUE(GoTo(18));
    EXPECT_FALSE(Button(0)->isEnabled()) << "no test chosen yet";
    Press(Radio(5 + 2)); // test 3
    EXPECT_TRUE(Button(0)->isEnabled());
    EXPECT_FALSE(Button(1)->isEnabled());
}

// Screen 15: button 1 sets the clock; line 5 shows the sensor's clock.
TEST_F(SensorPagesLinkTest, TheClockIsSetToThePcsTimeAndShownAsTheSensorTellsIt)
{
    OpenWithSensor();
    ASSERT_TRUE(GoTo(15));
    constexpr int kClockLine = 5;
    ASSERT_TRUE(WaitFor([&] { return Shown(kClockLine) != ScreenText(8, 0); })) << "asked when shown";
    EXPECT_NE(Shown(kClockLine).find(ScreenText(8, 3)), std::string::npos) << Shown(kClockLine);
    ASSERT_FALSE(central->Sensor().ClockWasSet());

    const QDateTime before = QDateTime::currentDateTime();
    Click(Button(1));
    ASSERT_TRUE(WaitFor([&] { return central->Sensor().ClockWasSet(); }));
    const auto bcd = [](int v) { return static_cast<uint8_t>((v / 10) * 16 + v % 10); };
    const std::array<uint8_t, 7> set = central->Sensor().ClockAt(clock.Now());
    EXPECT_EQ(set[0], bcd(before.date().year() - 2000));
    EXPECT_EQ(set[1], bcd(before.date().month()));
    EXPECT_EQ(set[3], bcd(before.date().day()));
    EXPECT_EQ(set[2], bcd(before.date().dayOfWeek() % 7));
    EXPECT_EQ(set[4], bcd(before.time().hour())) << "within the hour";
    EXPECT_TRUE(WaitFor([&] { return Shown(kClockLine).find(ScreenText(8, 2)) != std::string::npos; }))
        << "read again after the set: " << Shown(kClockLine);
}

// The general page writes a slider's byte only when the user moved that slider.
struct SliderCase {
    const char* name;
    const char* commandLine;
    int moved; // -1: none
};

class SliderStoreTest : public ::testing::WithParamInterface<SliderCase>, public SensorPagesLinkTest {};

TEST_P(SliderStoreTest, OnlyAMovedSliderIsStored)
{
    const SliderCase& c = GetParam();
    OpenWithSensor(c.commandLine);
    ASSERT_TRUE(GoTo(15));
    const uint8_t first = ImageByte(Layout::kGeneral);
    const uint8_t second = ImageByte(Layout::kGeneral + 1);
    ASSERT_GT(first, Slider(0)->maximum()) << "the sample holds a value the slider cannot show";
    if (c.moved >= 0) {
        Toggle(CheckBox(2));
        Slider(c.moved)->setValue(Slider(c.moved)->minimum() + 1);
        ProcessEvents();
    }
    Toggle(CheckBox(0)); // stores the page
    EXPECT_EQ(ImageByte(Layout::kThresholdHeader), 0);
    EXPECT_EQ(ImageByte(Layout::kGeneral), c.moved == 0 ? Slider(0)->minimum() + 1 : first);
    EXPECT_EQ(ImageByte(Layout::kGeneral + 1), c.moved == 1 ? Slider(1)->minimum() + 1 : second);
}

INSTANTIATE_TEST_SUITE_P(Sliders, SliderStoreTest,
                         ::testing::Values(SliderCase{"HiddenSliders", "", -1},
                                           SliderCase{"ExpertMovesTheSecond", "-EXPERT", 1},
                                           SliderCase{"ExpertMovesTheFirst", "-EXPERT", 0}),
                         [](const ::testing::TestParamInfo<SliderCase>& info) { return std::string(info.param.name); });

// The service value (byte 0x313, "-BOSS") keeps its whole number: 0 means the default 5, more
// than 100 is 100; switched off, the old value is kept with bit 7 set.
struct ServiceCase {
    const char* typed;
    bool on;
    int stored;
};

class ServiceValueTest : public ::testing::WithParamInterface<ServiceCase>, public SensorPagesLinkTest {};

TEST_P(ServiceValueTest, TheWholeNumberIsClamped)
{
    const ServiceCase& c = GetParam();
    OpenWithSensor("-BOSS");
    ASSERT_TRUE(GoTo(15));
    const uint8_t old = ImageByte(Layout::kSendingInterval);
    ASSERT_EQ(old & 0x80, 0) << "the sample's value is active";
    if (c.on) {
        TypeOver(EditAt(0), QString::fromLatin1(c.typed));
    } else {
        Toggle(CheckBox(1));
        Toggle(CheckBox(0)); // stores the page
    }
    EXPECT_EQ(ImageByte(Layout::kSendingInterval), c.on ? c.stored : (old | 0x80));
}

INSTANTIATE_TEST_SUITE_P(Values, ServiceValueTest,
                         ::testing::Values(ServiceCase{"0", true, 5}, ServiceCase{"250", true, 100},
                                           ServiceCase{"300", true, 100}, ServiceCase{"37", true, 37},
                                           ServiceCase{"", false, 0}));

} // namespace
} // namespace quillon
