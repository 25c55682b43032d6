/*
 * Tests how CSpeicherManager loads a catalogue file. The file has bracketed section names followed
 * by design file paths relative to the program folder. The manager reads those files into info
 * tables, sets flags, builds a template image and a current image, reports failures to a message
 * sink and moves a Progress. SetUp writes three design files into a scratch folder, and
 * LoadCatalogue writes the catalogue text and loads it with messages captured. Some tests call
 * Load or ReloadSensor directly to check paths, messages and progress.
 */
#include "CSpeicherManager.h"
#include "Progress.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace quillon {
namespace {

// Tests read these tables back: the 00 value selects the entry (GetInfoData(5)), 01 becomes start
// 0x100, 03 becomes count 4 and 07 becomes info.
const char* const kDesign = "00 05\n01 0100\n02 010F\n03 04\n04 0004\n07 five\n08 \n";
const char* const kOtherDesign = "00 06\n01 0200\n02 0200\n03 01\n04 0001\n07 six\n08 \n";
const char* const kSensorDesign = "00 10\n01 0100\n02 0101\n03 02\n04 0001\n07 sensor\n08 \n";

// Stores every call in order, so tests can compare exact range and position sequences.
class RecordingProgress : public Progress {
public:
    void SetRange(int low, int high) override { ranges.emplace_back(low, high); }
    void SetPosition(int position) override { positions.push_back(position); }
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
};

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.Write("Design/central.txt", kDesign);
        folder_.Write("Design/other.txt", kOtherDesign);
        folder_.Write("Design/sensor.txt", kSensorDesign);
    }

    // The sink is scoped only around this Load call; tests that call Load directly open their own
    // scope.
    int LoadCatalogue(const std::string& text, uint32_t parts = 3, Progress* progress = nullptr)
    {
        folder_.Write("Load.cfg", text);
        ScopedMessageSink scoped(sink_);
        return manager_.Load(folder_.ProgramPath(), "Load.cfg", parts, progress);
    }

    bool CentralDesignLoaded() const { return (manager_.flags() & CSpeicherManager::kCentralDesignLoaded) != 0; }

    test::ScratchFolder folder_;
    RecordingMessageSink sink_;
    CSpeicherManager manager_;
};

TEST_F(CatalogueTest, LoadsTheDesignNamedInASectionOfAnyLetterCase)
{
    // The lowercase section name still matches, and a successful load leaves no message.
    ASSERT_EQ(LoadCatalogue("[ee-710]\nDesign\\central.txt\n"), 0);
    EXPECT_TRUE(sink_.Texts().empty());
    EXPECT_TRUE(CentralDesignLoaded());
    EXPECT_EQ(manager_.GetInfoData(5)->info, "five");
}

TEST_F(CatalogueTest, IgnoresTheLinesOfAnUnknownSection)
{
    ASSERT_EQ(LoadCatalogue("[UNBEKANNT]\nDesign\\missing.txt\n[EE-710]\nDesign\\central.txt\n"), 0);
    EXPECT_TRUE(sink_.Texts().empty());
    EXPECT_EQ(manager_.GetInfoData(5)->count, 4u);
}

TEST_F(CatalogueTest, ASectionNameFollowedByABlankStartsAnIgnoredSection)
{
    // The trailing blank makes the section unknown, so its file is skipped, yet Load still returns
    // 0.
    ASSERT_EQ(LoadCatalogue("[EE-710] \nDesign\\central.txt\n"), 0);
    EXPECT_FALSE(CentralDesignLoaded());
    EXPECT_TRUE(manager_.GetInfoData(5)->IsEmpty());
}

TEST_F(CatalogueTest, FileLinesMayUseForwardSlashesAndCarryAComment)
{
    // A forward slash, a trailing // comment and a CRLF line ending are all accepted.
    ASSERT_EQ(LoadCatalogue("[EE-710]\nDesign/central.txt// the central unit\r\n"), 0);
    EXPECT_TRUE(sink_.Texts().empty());
    EXPECT_EQ(manager_.GetInfoData(5)->start, 0x100u);
}

TEST_F(CatalogueTest, LaterFilesOfASectionMergeIntoTheTable)
{
    // The second file adds entry 6 and keeps entry 5 from the first file.
    ASSERT_EQ(LoadCatalogue("[EE-710]\nDesign\\central.txt\nDesign\\other.txt\n"), 0);
    EXPECT_EQ(manager_.GetInfoData(5)->info, "five");
    EXPECT_EQ(manager_.GetInfoData(6)->info, "six");
}

TEST_F(CatalogueTest, AMissingCatalogueGivesOneMessageAndFails)
{
    ScopedMessageSink scoped(sink_);
    EXPECT_LT(manager_.Load(folder_.ProgramPath(), "Nowhere.cfg", 3, nullptr), 0);
    ASSERT_EQ(sink_.Texts().size(), 1u);
    // The reported path is the program path, a backslash and the file name.
    EXPECT_EQ(sink_.Texts()[0], "Load \"" + folder_.ProgramPath() + "\\Nowhere.cfg\"\nkonnte nicht geladen werden");
}

TEST_F(CatalogueTest, AnEmptyFileNameIsReported)
{
    ScopedMessageSink scoped(sink_);
    EXPECT_LT(manager_.Load(folder_.ProgramPath(), "", 3, nullptr), 0);
    EXPECT_EQ(sink_.Texts(), std::vector<std::string>{Cp1252("Kein Pfad in Load übergeben")});
}

TEST_F(CatalogueTest, AFailingFileStopsTheCatalogueAfterItsOwnMessage)
{
    // This design differs from kDesign only in its 02 line and its 07 text, and that makes the
    // load fail.
    folder_.Write("Design/broken.txt", "00 05\n01 0100\n02 010E\n03 04\n04 0004\n07 t\n08 \n");
    EXPECT_LT(LoadCatalogue("[EE-710]\nDesign\\broken.txt\n[EE-730]\nDesign\\sensor.txt\n"), 0);
    const std::string path = folder_.ProgramPath() + "\\Design\\broken.txt";
    // Two messages arrive in order: the file's own error, then the could-not-load message with its
    // full backslash path.
    EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{Cp1252("Design - Start, Ende, Anzahl und Größe passen nicht 05"),
                                                       "Design \"" + path + "\"\nkonnte nicht geladen werden"}));
    EXPECT_TRUE(manager_.GetSensorInfoData(0x10)->IsEmpty()) << "later sections must not load";
    EXPECT_EQ(manager_.currentImage(), nullptr) << "the current image is rebuilt only after a full load";
}

TEST_F(CatalogueTest, AfterASuccessfulLoadTheCurrentImageEqualsTheTemplate)
{
    ASSERT_EQ(LoadCatalogue("[EE-710]\nDesign\\central.txt\n"), 0);
    ASSERT_NE(manager_.currentImage(), nullptr);
    ASSERT_NE(manager_.templateImage(), nullptr);
    // The current image is a separate object with the same bytes as the template.
    EXPECT_NE(manager_.currentImage(), manager_.templateImage());
    EXPECT_EQ(std::memcmp(manager_.currentImage()->GetPointer(0, CSpeicher::kSize),
                          manager_.templateImage()->GetPointer(0, CSpeicher::kSize), CSpeicher::kSize),
              0);
    EXPECT_EQ(manager_.templateImage()->GetFirmwareProgram(), 37);
    EXPECT_EQ(manager_.templateImage()->GetFirmwareBuild(), 65);
}

TEST_F(CatalogueTest, ProgressMovesThroughTheStepsOfEverySection)
{
    RecordingProgress progress;
    ASSERT_EQ(LoadCatalogue("[EE-710]\nDesign\\central.txt\n[EE-730]\nDesign\\sensor.txt\n", 3, &progress), 0);
    // Loading both sections gives exactly this sequence of positions.
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 11, 12, 17}));
}

TEST_F(CatalogueTest, ReloadSensorLeavesTheCentralTablesButClearsTheirBit)
{
    ASSERT_EQ(LoadCatalogue("[EE-710]\nDesign\\central.txt\n[EE-730]\nDesign\\sensor.txt\n"), 0);
    CSpeicher* current = manager_.currentImage();
    current->SetHour(7);
    // Rewriting central.txt would change the central tables if the reload re-read them.
    folder_.Write("Design/central.txt", kOtherDesign);

    RecordingProgress progress;
    ScopedMessageSink scoped(sink_);
    ASSERT_EQ(manager_.ReloadSensor(folder_.ProgramPath(), "Load.cfg", &progress), 0);
    // The reload sets one range, 0 to 17, and starts at position 0 before the same steps as a full
    // load.
    EXPECT_EQ(progress.ranges, (std::vector<std::pair<int, int>>{{0, 17}}));
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2, 11, 12, 17})) << "central lines still move the bar";
    EXPECT_FALSE(CentralDesignLoaded());
    EXPECT_EQ(manager_.GetInfoData(5)->info, "five");
    EXPECT_TRUE(manager_.GetInfoData(6)->IsEmpty());
    // The current image object and its edited hour survive, and only the sensor table and sensor
    // flag are refreshed.
    EXPECT_EQ(manager_.currentImage(), current);
    EXPECT_EQ(manager_.currentImage()->GetHour(), 7);
    EXPECT_EQ(manager_.GetSensorInfoData(0x10)->info, "sensor");
    EXPECT_NE(manager_.sensorFlags() & CSpeicherManager::kSensorDesignLoaded, 0u);
}

TEST_F(CatalogueTest, StartUpLoadIsRelativeToTheProgramFolderNotTheWorkingFolder)
{
    folder_.Write("LoaderDaten/Load.cfg", "[EE-710]\nLoaderDaten\\Design\\c.txt\n");
    folder_.Write("LoaderDaten/Design/c.txt", kDesign);
    ScopedMessageSink scoped(sink_);
    // The catalogue's LoaderDaten paths resolve against the program path given with a trailing
    // backslash.
    ASSERT_EQ(manager_.LoadAtStartup(folder_.ProgramPath() + "\\"), 0);
    EXPECT_TRUE(sink_.Texts().empty());
    EXPECT_TRUE(CentralDesignLoaded());
}

} // namespace
} // namespace quillon
