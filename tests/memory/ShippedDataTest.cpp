/*
 * Loads the data folder that ships with the program once per test, for both the central and the
 * sensor part, and records every message the load produces. SetUp keeps the load's status in
 * status_ so each test can check it against the images it then reads. The tests read back language
 * names, city and postcode texts and display texts. They also check that each language's data lies
 * clear of every other design element and stays inside the 64 KiB image, and they read the
 * fast-read ranges and the sensor defaults.
 */
#include "CSpeicherManager.h"
#include "CSpeicherUWS.h"
#include "DesignElement.h"
#include "Paths.h"
#include "RecordingMessageSink.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillon {
namespace {

// A language's block of names and texts is kNamesPerLanguage + kTextsPerLanguage = 188 elements
// long, and the offset arithmetic below depends on that sum.
constexpr int kLanguages = 5;
constexpr int kNamesPerLanguage = 60;
constexpr int kTextsPerLanguage = 128;
// The design's InfoIds of the language data and the city names.
constexpr uint32_t kCityIndexId = 37;
constexpr uint32_t kLanguageNameId = 38;
constexpr uint32_t kPostcodeLabelId = 39;
constexpr uint32_t kCityNamesId = 41;
constexpr uint32_t kNamesId = 42;
constexpr uint32_t kTextsId = 43;
// City numbers below lie under the city indexes, language names and postcode labels.
constexpr uint32_t kFirstCityNumber = 0x43;

// The data folder that ships beside the program loads without a single message.
class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink is installed only while Load runs, so the tests see just the load's messages.
        ScopedMessageSink scoped(sink_);
        // The configuration file is named in the program's backslash form, relative to the data
        // folder. Both part bits are passed so that the central and the sensor design are loaded.
        status_ = manager_.Load(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"), "LoaderDaten\\Load.cfg",
                                CSpeicherManager::kCentralPart | CSpeicherManager::kSensorPart, nullptr);
    }

    RecordingMessageSink sink_;
    CSpeicherManager manager_;
    // Starts at -1 so that a status Load never assigned cannot pass the check for 0.
    int status_ = -1;
};

TEST_F(ShippedDataTest, LoadsWithoutMessages)
{
    EXPECT_EQ(status_, 0);
    // The first message is streamed only when there is one, so a failure shows what the loader
    // reported.
    EXPECT_TRUE(sink_.Texts().empty()) << (sink_.Texts().empty() ? "" : sink_.Texts().front());
    EXPECT_TRUE(manager_.flags() & CSpeicherManager::kCentralDesignLoaded);
    EXPECT_TRUE(manager_.sensorFlags() & CSpeicherManager::kSensorDesignLoaded);
}

TEST_F(ShippedDataTest, NewConfigurationHasFiveLanguagesAndTheirCities)
{
    ASSERT_NE(manager_.currentImage(), nullptr);
    uint8_t count = 0;
    // POS_ID 4 read through GetInfo is the language count, as the fixture's LanguageCount also
    // uses it.
    ASSERT_EQ(manager_.GetInfo(4, count, CSpeicherManager::InfoDirection::Read), 0);
    EXPECT_EQ(count, kLanguages);
    EXPECT_EQ(manager_.GetImageVersion(ImageCopy::Current), 14);
    // The French name is written in single-byte encoding. "\xE7" is closed before "ais" because
    // otherwise the hex escape would absorb the following hex digit 'a'.
    const char* const languageNames[kLanguages] = {"Deutsch", "English", "Fran\xE7" "ais", "Italiano", "Nederlands"};
    for (int language = 0; language < kLanguages; ++language)
        EXPECT_EQ(manager_.GetLanguageName(language), languageNames[language]) << language;
    const CSpeicher& image = *manager_.currentImage();
    EXPECT_EQ(image.GetNumberedText(0, 100), "Sankt Veitsbrunn");
    // Cp1252 turns the UTF-8 literal into the single-byte form the image stores.
    EXPECT_EQ(image.GetNumberedText(1, 112), Cp1252("Br\u00fcggwil"));
    EXPECT_EQ(image.GetNumberedText(1, 255), "Duncairn");
    // Numbers below 100 give the language's postcode label followed by the two-digit number, so 42
    // gives "Postcode area 42" and 5 gives "PLZ-Bereich 05".
    EXPECT_EQ(image.GetNumberedText(1, 42), "Postcode area 42");
    EXPECT_EQ(image.GetNumberedText(0, 5), "PLZ-Bereich 05");
    EXPECT_EQ(image.GetText(0, 0), "GERAET ");
    EXPECT_EQ(image.GetText(1, 1), "GROUP ");
    // Texts start at 0x8500, and each language block holds 188 elements of 32 bytes, so language
    // 1's first text lies at 0x8500 + 188 * 32.
    const uint8_t* firstText = manager_.currentImage()->GetPointer(0x8500 + 188 * 32, 10);
    ASSERT_NE(firstText, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(firstText)), "Main menu");
    // Every location number names a city in every language, and the same one; no two numbers the
    // same city. Every language has its names and display texts.
    std::set<std::string> cities;
    // Only location numbers from 100 to 255 name cities; lower numbers give postcode labels.
    for (int number = 100; number < 256; ++number) {
        EXPECT_FALSE(image.GetNumberedText(0, number).empty()) << number;
        for (int language = 1; language < kLanguages; ++language)
            EXPECT_EQ(image.GetNumberedText(0, number), image.GetNumberedText(language, number)) << number;
        // insert returns false in second for a duplicate, which flags two numbers that name the
        // same city.
        EXPECT_TRUE(cities.insert(image.GetNumberedText(0, number)).second) << number;
    }
    const DesignElement* names = manager_.GetInfoData(kNamesId);
    ASSERT_NE(names, nullptr);
    for (int language = 0; language < kLanguages; ++language) {
        // Start of the language's block: language × element size × 188. For example, language 2
        // with 32-byte elements gives 2 × 32 × 188 = 12032.
        const uint32_t offset = static_cast<uint32_t>(language) * names->size * (kNamesPerLanguage + kTextsPerLanguage);
        for (int text = 0; text < kNamesPerLanguage + kTextsPerLanguage; ++text) {
            // Indexes past the 60 names run on into the texts, which the layout places right after
            // the names. One loop therefore checks that both the names and the texts are
            // non-empty.
            const uint8_t* first = manager_.currentImage()->GetPointer(names->AddressOf(text) + offset, 1);
            ASSERT_NE(first, nullptr);
            EXPECT_NE(*first, 0) << "language " << language << ", text " << text;
        }
    }
}

// Where each language's data lies: its city index, name, postcode label, names and display texts,
// and the city names the city list stores. None may lie over another element of the layout (the
// device records, the group times...), nor past the end of the image.
TEST_F(ShippedDataTest, TheLanguagesLieClearOfEveryOtherElement)
{
    // A half-open address range with a label, used both in overlap messages and to skip comparing
    // a span with itself.
    struct Span {
        uint32_t from;
        uint32_t to; // one past the end
        std::string what;
    };
    std::vector<Span> languageData;
    // Returns a copy of the element, or a default one after recording the failure, so the test
    // continues through every InfoId.
    const auto element = [this](uint32_t infoId) {
        const DesignElement* found = manager_.GetInfoData(infoId);
        EXPECT_NE(found, nullptr) << infoId;
        return found != nullptr ? *found : DesignElement{};
    };
    const DesignElement cityIndex = element(kCityIndexId);
    const DesignElement languageName = element(kLanguageNameId);
    const DesignElement postcodeLabel = element(kPostcodeLabelId);
    const DesignElement names = element(kNamesId);
    const DesignElement texts = element(kTextsId);
    const DesignElement cityNames = element(kCityNamesId);
    for (uint32_t language = 0; language < kLanguages; ++language) {
        const std::string tag = " of language " + std::to_string(language);
        // Each language's city index spans 256 elements.
        languageData.push_back({cityIndex.AddressOf(language * 256), cityIndex.AddressOf((language + 1) * 256),
                                "city index" + tag});
        languageData.push_back({languageName.AddressOf(language), languageName.AddressOf(language + 1), "name" + tag});
        languageData.push_back({postcodeLabel.AddressOf(language), postcodeLabel.AddressOf(language + 1),
                                "postcode label" + tag});
        const uint32_t offset = language * names.size * (kNamesPerLanguage + kTextsPerLanguage);
        // Per language, the names run from the block start to element 60 and the texts to element
        // 128, both moved by the same offset as above.
        languageData.push_back({names.start + offset, names.AddressOf(kNamesPerLanguage) + offset, "names" + tag});
        languageData.push_back({texts.start + offset, texts.AddressOf(kTextsPerLanguage) + offset, "texts" + tag});
    }
    CSpeicher& image = *manager_.currentImage();
    for (uint32_t city = 0; city < cityNames.count; ++city) {
        const uint8_t* name = image.GetPointer(cityNames.AddressOf(city), 1);
        // Unnamed city slots are skipped, so only cities that hold data join the spans.
        if (name != nullptr && *name != 0 && city >= kFirstCityNumber)
            languageData.push_back({cityNames.AddressOf(city), cityNames.AddressOf(city + 1),
                                    "city name " + std::to_string(city)});
    }
    // More than five spans per language plus 100 cities, so the overlap check below cannot pass on
    // a nearly empty list.
    EXPECT_GT(languageData.size(), 5u * kLanguages + 100);

    std::vector<Span> layout = languageData;
    const std::set<uint32_t> languageIds = {kCityIndexId, kLanguageNameId, kPostcodeLabelId,
                                            kNamesId,     kTextsId,        kCityNamesId};
    // InfoIds 0 to 63 are scanned. The language InfoIds are left out because their per-language
    // spans are already in the list.
    for (uint32_t infoId = 0; infoId < 64; ++infoId) {
        const DesignElement* other = manager_.GetInfoData(infoId);
        if (other != nullptr && !other->IsEmpty() && languageIds.count(infoId) == 0)
            layout.push_back({other->start, other->end + 1, "element " + std::to_string(infoId)});
    }
    for (const Span& data : languageData) {
        // 0x10000 is one past the last address of the image.
        EXPECT_LE(data.to, 0x10000u) << data.what;
        for (const Span& other : layout) {
            // Two half-open ranges overlap exactly when each one starts before the other ends.
            if (&other != &data && other.what != data.what)
                EXPECT_FALSE(data.from < other.to && other.from < data.to) << data.what << " lies over " << other.what;
        }
    }
}

TEST_F(ShippedDataTest, FastReadListsCoverTheEditedRanges)
{
    uint32_t start = 0;
    uint32_t count = 0;
    // Fast-read range 0 starts at 0x05 and covers 7 bytes.
    ASSERT_EQ(manager_.GetFastReadRange(0, start, count), 0);
    EXPECT_EQ(start, 0x05u);
    EXPECT_EQ(count, 7u);
    // Range 13 is language 4's names: 0x7D80 + 4 × 188 × 32, covering 60 elements of 32 bytes.
    ASSERT_EQ(manager_.GetFastReadRange(13, start, count), 0);
    EXPECT_EQ(start, 0x7D80u + 4 * 0x1780u);
    EXPECT_EQ(count, 60u * 32u);
    // An index past the last range fails.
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
    // GetSensorGroups hands out a pointer into the sensor image, so the bytes are read in place.
    uint8_t* groups = nullptr;
    ASSERT_EQ(manager_.GetSensorGroups(&groups), 0);
    EXPECT_EQ(groups[0], 0);
    EXPECT_EQ(groups[9], 44);
}

} // namespace
} // namespace quillon
