/*
 * Prepares each sensor test. After the base manager setup, it loads the shipped sample sensor file
 * and the German overview texts from the source tree's data folder, then clears the sink.
 * NameGroup stores a group name under the key ThresholdGroupKey gives for the sample sensor.
 * Describer returns a callback that answers saved-name lookups from that map and builds a fixed
 * description from the code for any other request.
 */
#include "SensorOverviewFixture.h"

#include "Paths.h"

namespace quillon::test {

void SensorOverviewFixture::SetUp()
{
    LoadedManagerTest::SetUp();
    // If the base setup failed fatally there is no usable manager, so loading is skipped.
    if (HasFatalFailure())
        return;
    const std::string data = JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data");
    ASSERT_EQ(manager_.LoadSensorHex(JoinPath(data, "samples\\Umweltsensor-Beispiel.uwshex"), nullptr), kOk);
    ASSERT_EQ(texts_.Load(JoinPath(data, "LoaderDaten\\Screen\\Deutsch"), "ScreenUWS008.dat", 16, 30), kOk);
    // The sink is cleared so tests see only output from their own actions, not from loading.
    sink_.Clear();
}

void SensorOverviewFixture::NameGroup(int group, const std::string& name)
{
    savedNames_[ThresholdGroupKey(kSampleSensor, group)] = name;
}

uint8_t* SensorOverviewFixture::Block(int group)
{
    uint8_t* block = nullptr;
    EXPECT_EQ(manager_.GetSensorThreshold(&block, group), kOk);
    return block;
}

DescribeCode SensorOverviewFixture::Describer() const
{
    return [this](uint32_t code, NameSource source) {
        DeviceDescription description;
        // A saved-name request for a code with no name returns an empty default description.
        if (source == NameSource::SavedNameOnly) {
            const auto found = savedNames_.find(code);
            if (found != savedNames_.end())
                description = {found->second, {}, DescriptionQuality::SavedName};
            return description;
        }
        char text[32];
        // code >> 8 drops the low byte and prints six hex digits. The type is code >> 24 in
        // decimal, so 0x411A0100 gives the receiver text 411A01 with "Typ 65".
        std::snprintf(text, sizeof text, "Empf\xE4nger %06X", code >> 8);
        return DeviceDescription{text, "Typ " + std::to_string(code >> 24), DescriptionQuality::TypeOnly};
    };
}

} // namespace quillon::test
