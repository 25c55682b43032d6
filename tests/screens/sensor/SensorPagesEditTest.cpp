#include "SensorPageFixture.h"

#include "CMyButton.h"
#include "CMySliderCtrl.h"
#include "CSpeicherEEUWS01.h"
#include "CSpeicherManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTime>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Every edit of the sensor's threshold and general pages goes into the sensor image at the place
// the sensor keeps it, at once, and reaches the sensor with the next write.
namespace quillon {
namespace {

using Layout = CSpeicherEEUWS01;
using Fixture = test::SensorPageFixture;

constexpr uint32_t Threshold(int group, uint32_t byte)
{
    return Layout::kThresholdBlocks + Layout::kThresholdBlockSize * static_cast<uint32_t>(group) + byte;
}

struct EditCase {
    const char* name;
    int screen;
    std::function<void(Fixture& f)> edit;
    // Bytes of the sensor image and what they hold after the edit.
    std::vector<std::pair<uint32_t, uint8_t>> bytes;
};

// Controls in the order the pages claim them: edits of screen 12 brightness, delay 1, delay 2,
// temperature; its combos direction width, direction, height width, height centre. Screen 13:
// check box 0 switches the twilight on; its edit is the brightness. Screen 14: check boxes wind
// and rain, the wind edit. Screen 15: check boxes thresholds active, service, expert; its edit the
// service value; its sliders the two expert values. Group radios come first on 12 to 14.
const std::vector<EditCase>& Cases()
{
    static const std::vector<EditCase> cases{
        {"BrightnessAboveTheRangeIsItsTop", 12, [](Fixture& f) { f.TypeOver(f.EditAt(0), "300"); },
         {{Threshold(0, 7), 99}}},
        {"FirstDelayIsStoredFromZero", 12, [](Fixture& f) { f.TypeOver(f.EditAt(1), "12"); }, {{Threshold(0, 12), 11}}},
        {"TemperatureBelowTheRangeIsItsBottom", 12, [](Fixture& f) { f.TypeOver(f.EditAt(3), "-10"); },
         {{Threshold(0, 20), 0}}},
        {"DirectionRangeAndCentre", 12,
         [](Fixture& f) {
             f.Choose(f.Combo(0), 2);
             f.Choose(f.Combo(1), 15);
         },
         {{Threshold(0, 9), 2}, {Threshold(0, 8), 15}}},
        {"TwilightOnForMorningAndEvening", 13, [](Fixture& f) { f.Toggle(f.CheckBox(0)); }, {{Threshold(0, 2), 0x11}}},
        {"TwilightMorningTimeOnEveryDay", 13,
         [](Fixture& f) {
             f.TimePicker()->setTime(QTime(7, 15));
             f.ProcessEvents();
         },
         // Mode 1 writes all seven rows: row 0 (Monday) at 20, row 6 (Sunday) at 0 of the table.
         {{Layout::kTwilightTimes + 20, 15},
          {Layout::kTwilightTimes + 21, 7},
          {Layout::kTwilightTimes, 15},
          {Layout::kTwilightTimes + 1, 7}}},
        {"TwilightBrightnessKeepsItsWholeNumber", 13, [](Fixture& f) { f.TypeOver(f.EditAt(0), "300"); },
         {{Threshold(0, 14), 99}}},
        {"WindAboveTheRangeIsItsTop", 14, [](Fixture& f) { f.TypeOver(f.EditAt(0), "40"); },
         {{Threshold(0, 18), 320 & 0xFF}, {Threshold(0, 19), 320 >> 8}}},
        {"NegativeWindIsTheLowestThresholdInGroupC", 14,
         [](Fixture& f) {
             f.Press(f.Radio(2));
             f.TypeOver(f.EditAt(0), "-5");
         },
         {{Threshold(2, 18), 10}, {Threshold(2, 19), 0}}},
        {"RainOffInGroupB", 14,
         [](Fixture& f) {
             f.Press(f.Radio(1));
             f.Toggle(f.CheckBox(1));
         },
         {{Threshold(1, 4), 0}}},
        {"ThresholdsOff", 15, [](Fixture& f) { f.Toggle(f.CheckBox(0)); }, {{Layout::kThresholdHeader, 0}}},
        {"ServiceValueAboveTheRangeIsItsTop", 15, [](Fixture& f) { f.TypeOver(f.EditAt(0), "300"); },
         {{Layout::kSendingInterval, 100}}},
        {"ExpertSliderMoved", 15,
         [](Fixture& f) {
             f.Toggle(f.CheckBox(2));
             f.Slider(0)->setValue(7);
             f.ProcessEvents();
         },
         {{Layout::kGeneral, 7}}},
    };
    return cases;
}

class SensorPagesEditTest : public ::testing::Test, public Fixture {};

TEST_F(SensorPagesEditTest, EachEditLandsInTheImageAndSurvivesAWriteAndAReadBack)
{
    OpenWithSensor("-BOSS -EXPERT");
    for (const EditCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Every page starts on group A.
        dialog->SetCurrentThresholdGroup(0);
        ASSERT_TRUE(GoTo(c.screen));
        for (const auto& [address, value] : c.bytes)
            ASSERT_NE(ImageByte(address), value) << "the sample must differ before the edit";
        c.edit(*this);
        for (const auto& [address, value] : c.bytes)
            EXPECT_EQ(ImageByte(address), value) << "at once, in the image, at " << address;
    }
    ASSERT_TRUE(GoTo(9));
    WriteAndReadBack();
    for (const EditCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (const auto& [address, value] : c.bytes) {
            EXPECT_EQ(SimByte(address), value) << "in the sensor at " << address;
            EXPECT_EQ(ImageByte(address), value) << "read back at " << address;
        }
    }
}

} // namespace
} // namespace quillon
