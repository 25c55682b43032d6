/*
 * Brings the window to its state after screen 9 and gives tests access to its pooled controls and
 * to both copies of the sensor memory. OpenWithSensor must run first. It reads the central, which
 * must set the sensor-selected flag, then reads the sensor, which must set the sensor-data flag.
 * It then clears the recorded messages so tests start with none. WriteAndReadBack sends the image
 * from screen 17 and reads the sensor again on screen 9.
 */
#include "SensorPageFixture.h"

#include "CMyButton.h"
#include "CMySliderCtrl.h"
#include "ControlPools.h"
#include "LinkContext.h"
#include "SimSensor.h"
#include "StateBits.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quillon::test {

namespace {

// Screen 9's read buttons and screen 17's write button.
constexpr int kCentralReadButton = 0;
constexpr int kSensorReadButton = 3;
constexpr int kSensorWriteButton = 1;

} // namespace

void SensorPageFixture::OpenWithSensor(const std::string& commandLine)
{
    Open(commandLine);
    ASSERT_TRUE(GoTo(9));
    Click(Button(kCentralReadButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_NE(dialog->StateFlags() & kStateSensorSelected, 0u);
    Click(Button(kSensorReadButton));
    // The full sensor read gets a much longer wait than the central read.
    ASSERT_TRUE(WaitIdle(120000));
    ASSERT_NE(dialog->StateFlags() & kStateSensorData, 0u);
    boxes.Clear();
}

CMyButton* SensorPageFixture::Radio(int index) const
{
    return dialog->Pools().buttonsC.At(index);
}

QLineEdit* SensorPageFixture::EditAt(int index) const
{
    return dialog->Pools().edits.At(index);
}

CMySliderCtrl* SensorPageFixture::Slider(int index) const
{
    return dialog->Pools().sliders.At(index);
}

void SensorPageFixture::Press(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    // Clicks 6 pixels from the left edge at half height rather than at the widget's centre.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    ProcessEvents();
}

void SensorPageFixture::WriteAndReadBack()
{
    ASSERT_TRUE(GoTo(17));
    Click(Button(kSensorWriteButton));
    ASSERT_TRUE(WaitIdle(120000));
    ASSERT_GE(central->Sensor().WriteSessionsCompleted(), 1);
    ASSERT_TRUE(GoTo(9));
    Click(Button(kSensorReadButton));
    ASSERT_TRUE(WaitIdle(120000));
}

uint8_t SensorPageFixture::ImageByte(uint32_t address)
{
    const std::vector<uint8_t> bytes = SensorImageBytes(address, 1);
    EXPECT_EQ(bytes.size(), 1u) << address;
    // A read that does not return exactly one byte fails the test and yields 0.
    return bytes.empty() ? 0 : bytes[0];
}

uint8_t SensorPageFixture::SimByte(uint32_t address) const
{
    return central->Sensor().Memory().At(address);
}

std::string SensorPageFixture::SensorCode() const
{
    return dialog->Link()->sensorCode;
}

} // namespace quillon::test
