/*
 * Helpers of the sensor-group fixture: entering the sensor area with the central read and the
 * sample file loaded, naming a threshold group, and reading or writing byte ranges of the sensor
 * image through the memory manager. The helpers use gtest ASSERTs, so a failure returns from the
 * helper only, and callers must check HasFatalFailure themselves.
 */
#include "SensorGroupsFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "Paths.h"
#include "SensorNameList.h"
#include "SensorOverview.h"
#include "StateBits.h"

#include <gtest/gtest.h>

namespace quillon::test {

void SensorGroupsFixture::EnterWithSample(int language, const std::string& switches)
{
    enum : int { kCentralReadButton = 0 };
    Open(switches);
    dialog->SelectLanguage(language);
    ASSERT_TRUE(GoTo(9));
    // The central read must finish and select a sensor before the sample file is loaded as that
    // sensor's image.
    Click(Button(kCentralReadButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_NE(dialog->StateFlags() & kStateSensorSelected, 0u);
    ASSERT_EQ(SpeicherManager().LoadSensorHex(JoinPath(DataProgramFolder(), "samples\\Umweltsensor-Beispiel.uwshex"),
                                              nullptr),
              0);
    // The sensor-data state is set directly after the load; boxes left from the read are cleared
    // so that tests count only their own.
    dialog->SetStateFlags(kStateSensorData);
    boxes.Clear();
}

void SensorGroupsFixture::NameGroup(int group, const std::string& name)
{
    // Group names are saved under a key made of the sensor code 69 0A 1B and the group number.
    ASSERT_EQ(dialog->SensorNames()->SetSavedName(ThresholdGroupKey("69 0A 1B", group), name), 0);
}

std::vector<uint8_t> SensorGroupsFixture::SensorBytes(uint32_t address, uint32_t count) const
{
    std::vector<uint8_t> bytes(count);
    EXPECT_EQ(SpeicherManager().ReadSensor(address, count, bytes.data()), 0);
    return bytes;
}

void SensorGroupsFixture::PutSensorBytes(uint32_t address, const std::vector<uint8_t>& bytes) const
{
    ASSERT_EQ(SpeicherManager().StoreSensorData(address, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
}

} // namespace quillon::test
