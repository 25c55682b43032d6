#include "CSpeicherManager.h"
#include "CSpeicherUWS.h"
#include "Paths.h"
#include "RecordingMessageSink.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillon {
namespace {

// The data folder that ships beside the program loads without a single message.
class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScopedMessageSink scoped(sink_);
        status_ = manager_.Load(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"), "LoaderDaten\\Load.cfg",
                                CSpeicherManager::kCentralPart | CSpeicherManager::kSensorPart, nullptr);
    }

    RecordingMessageSink sink_;
    CSpeicherManager manager_;
    int status_ = -1;
};

TEST_F(ShippedDataTest, LoadsWithoutMessages)
{
    EXPECT_EQ(status_, 0);
    EXPECT_TRUE(sink_.Texts().empty()) << (sink_.Texts().empty() ? "" : sink_.Texts().front());
    EXPECT_TRUE(manager_.flags() & CSpeicherManager::kCentralDesignLoaded);
    EXPECT_TRUE(manager_.sensorFlags() & CSpeicherManager::kSensorDesignLoaded);
}

TEST_F(ShippedDataTest, NewConfigurationHasTwoLanguagesAndTheirCities)
{
    ASSERT_NE(manager_.currentImage(), nullptr);
    uint8_t count = 0;
    ASSERT_EQ(manager_.GetInfo(4, count, CSpeicherManager::InfoDirection::Read), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(manager_.GetImageVersion(false), 14);
    EXPECT_EQ(manager_.GetLanguageName(0), "Deutsch");
    EXPECT_EQ(manager_.GetLanguageName(1), "English");
    const CSpeicher& image = *manager_.currentImage();
    EXPECT_EQ(image.GetNumberedText(0, 100), "Sankt Veitsbrunn");
    EXPECT_EQ(image.GetNumberedText(1, 112), Cp1252("Brüggwil"));
    EXPECT_EQ(image.GetNumberedText(1, 255), "Duncairn");
    EXPECT_EQ(image.GetNumberedText(1, 42), "Postcode area 42");
    EXPECT_EQ(image.GetNumberedText(0, 5), "PLZ-Bereich 05");
    EXPECT_EQ(image.GetText(0, 0), "GERAET ");
    EXPECT_EQ(image.GetText(1, 1), "GROUP ");
    const uint8_t* firstText = manager_.currentImage()->GetPointer(0x8500 + 188 * 32, 10);
    ASSERT_NE(firstText, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(firstText)), "Main menu");
    // Every location number names a city in both languages, and the same one; no two numbers the same city.
    std::set<std::string> cities;
    for (int number = 100; number < 256; ++number) {
        EXPECT_FALSE(image.GetNumberedText(0, number).empty()) << number;
        EXPECT_EQ(image.GetNumberedText(0, number), image.GetNumberedText(1, number)) << number;
        EXPECT_TRUE(cities.insert(image.GetNumberedText(0, number)).second) << number;
    }
}

TEST_F(ShippedDataTest, FastReadListsCoverTheEditedRanges)
{
    uint32_t start = 0;
    uint32_t count = 0;
    ASSERT_EQ(manager_.GetFastReadRange(0, start, count), 0);
    EXPECT_EQ(start, 0x05u);
    EXPECT_EQ(count, 7u);
    ASSERT_EQ(manager_.GetFastReadRange(13, start, count), 0);
    EXPECT_EQ(start, 0x7D80u + 4 * 0x1780u);
    EXPECT_EQ(count, 60u * 32u);
    EXPECT_LT(manager_.GetFastReadRange(14, start, count), 0);
    int total = 0;
    ASSERT_EQ(manager_.GetSensorWriteRange(0, start, count, total), 0);
    EXPECT_GT(total, 0);
}

TEST_F(ShippedDataTest, SensorDefaultsAreARevisionOneImageWithConsistentRanges)
{
    EXPECT_EQ(manager_.GetSensorVersion(), 1);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(manager_.GetSensorLevel(k), 1);
    uint8_t* groups = nullptr;
    ASSERT_EQ(manager_.GetSensorGroups(&groups), 0);
    EXPECT_EQ(groups[0], 0);
    EXPECT_EQ(groups[9], 44);
}

} // namespace
} // namespace quillon
