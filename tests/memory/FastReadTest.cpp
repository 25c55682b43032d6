/*
 * Tests fast-read files, which list address ranges under a [DATEN] header, one per line as eight
 * hex digits of start followed by eight of count. LoadCentral and LoadSensor clear the sink, write
 * the text into a fixture file and load it while boxes are recorded. CentralRanges and
 * SensorRanges rebuild the stored list by calling the indexed getters until one fails. A faulty
 * line raises a rejection box and is skipped. A file left with no range shows a no-data box and
 * empties the list. Sensor files add a [DATENWRITE] section for a second list.
 */
#include "TemplateManagerFixture.h"

#include "TextEncoding.h"

#include <string>
#include <utility>
#include <vector>

namespace quillon {
namespace {

using Range = std::pair<uint32_t, uint32_t>;

class FastReadTest : public test::TemplateManagerTest {
protected:
    int LoadCentral(const std::string& contents)
    {
        sink_.Clear();
        ScopedMessageSink scoped(sink_);
        return manager_.LoadFastread(File("fast.txt", contents));
    }
    int LoadSensor(const std::string& contents)
    {
        sink_.Clear();
        ScopedMessageSink scoped(sink_);
        return manager_.LoadSensorFastread(File("fast730.txt", contents));
    }
    std::vector<Range> CentralRanges()
    {
        std::vector<Range> ranges;
        uint32_t start = 0;
        uint32_t count = 0;
        // The getter returns 0 for each valid index, so the first failure ends the walk, and the
        // list keeps its stored order.
        for (int i = 0; manager_.GetFastReadRange(i, start, count) == 0; ++i)
            ranges.emplace_back(start, count);
        return ranges;
    }
    // Getter is a pointer to a CSpeicherManager member that also reports the list's total through
    // its last argument.
    template <typename Getter>
    std::vector<Range> SensorRanges(Getter getter, int& total)
    {
        std::vector<Range> ranges;
        uint32_t start = 0;
        uint32_t count = 0;
        for (int i = 0; (manager_.*getter)(i, start, count, total) == 0; ++i)
            ranges.emplace_back(start, count);
        return ranges;
    }
};

const std::string kNoData = Cp1252("Fastread - Keine Daten angegeben. Keine Optimierung möglich.");

// Builds the exact rejection text: name, the reason line, then the notice that the data is
// ignored. The reason is empty for a line of the wrong length.
std::string Rejected(const std::string& name, const std::string& reason)
{
    return Cp1252(name + " - Datensatz fehlerhaft.\n" + reason + "Daten werden ignoriert.");
}

struct LineCase {
    const char* line;
    bool accepted;
    const char* reason; // for a rejected line
};

TEST_F(FastReadTest, EachLineIsAcceptedOrRejectedForItsFirstFault)
{
    // 0xFFF0 + 0x10 ends exactly at 0x10000 and is kept, while + 0x20 overruns it. A start of
    // 0x10000 is reported before the out-of-range count on the same line. Lines of 15 or 17 digits
    // give no reason.
    const std::vector<LineCase> cases = {
        {"0000004000000100", true, ""},
        {"0000FFF000000010", true, ""},
        {"0000FFFF00000001", true, ""},
        {"0000000000000000", true, ""}, // an empty range is kept
        {"0000000000010000", false, "Anzahl liegt außerhalb erlaubten Bereiches.\n"},
        {"0000FFF000000020", false, "Zu lesender Bereich ist ungültig.\n"},
        {"0001000000000000", false, "Startadresse liegt außerhalb erlaubten Bereiches.\n"},
        {"0001000000010000", false, "Startadresse liegt außerhalb erlaubten Bereiches.\n"},
        {"000000400000010", false, ""},
        {"00000040000001000", false, ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(LoadCentral(std::string("[DATEN]\r\n") + c.line + "\r\n"), 0);
        if (c.accepted) {
            EXPECT_TRUE(sink_.Texts().empty());
            ASSERT_EQ(CentralRanges().size(), 1u);
            // Expected values are parsed from the line itself: the first eight digits as start and
            // the rest as count, in base 16.
            EXPECT_EQ(CentralRanges()[0].first, std::stoul(std::string(c.line).substr(0, 8), nullptr, 16));
            EXPECT_EQ(CentralRanges()[0].second, std::stoul(std::string(c.line).substr(8), nullptr, 16));
        } else {
            // The only line was dropped, so the rejection box is followed by the no-data box.
            EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{Rejected("Fastread", c.reason), kNoData}));
            EXPECT_TRUE(CentralRanges().empty());
        }
    }
}

TEST_F(FastReadTest, RejectedLinesDoNotStopTheFileAndOrderIsKept)
{
    // Headers match in any case. Lines before any header and under [ANDERS] are ignored, a
    // trailing // comment is allowed, and a second [DATEN] keeps appending. The 15-digit line
    // gives the single rejection.
    ASSERT_EQ(LoadCentral("ignored before\n[daten]\n0000100000000010\n000000400000010\n"
                          "0000004000000100// Geraete\n[ANDERS]\n0000000000000001\n[DATEN]\n0000000500000007\n"),
              0);
    EXPECT_EQ(sink_.Texts(), std::vector<std::string>{Rejected("Fastread", "")});
    EXPECT_EQ(CentralRanges(), (std::vector<Range>{{0x1000, 0x10}, {0x40, 0x100}, {0x05, 0x07}}));
}

TEST_F(FastReadTest, FileWithoutDataReplacesTheListWithNothing)
{
    ASSERT_EQ(LoadCentral("[DATEN]\n0000004000000100\n"), 0);
    ASSERT_EQ(CentralRanges().size(), 1u);
    // A second load replaces the list even when it finds nothing, so the earlier range is gone.
    ASSERT_EQ(LoadCentral("// keine Bereiche\n[ANDERS]\n0000004000000100\n"), 0);
    EXPECT_EQ(sink_.Texts(), std::vector<std::string>{kNoData});
    uint32_t start = 7;
    uint32_t count = 7;
    EXPECT_LT(manager_.GetFastReadRange(0, start, count), 0);
    // A negative index fails like one past the end, and start and count are not asserted
    // afterwards.
    EXPECT_LT(manager_.GetFastReadRange(-1, start, count), 0);
}

TEST_F(FastReadTest, SensorFileFillsTheReadAndTheWriteList)
{
    ASSERT_EQ(LoadSensor("[DATEN]\n0000003000000010\n0000010000000200\n[DATENWRITE]\n0000FFF000000020\n"
                         "0000050000000047\n"),
              0);
    // Write-section rejections carry the name "UWS FastreadW"; 0xFFF0 + 0x20 overruns memory and
    // is refused.
    EXPECT_EQ(sink_.Texts(), std::vector<std::string>{Rejected("UWS FastreadW", "Zu lesender Bereich ist ungültig.\n")});
    int total = -1;
    EXPECT_EQ(SensorRanges(&CSpeicherManager::GetSensorReadRange, total),
              (std::vector<Range>{{0x30, 0x10}, {0x100, 0x200}}));
    EXPECT_EQ(total, 2);
    EXPECT_EQ(SensorRanges(&CSpeicherManager::GetSensorWriteRange, total), (std::vector<Range>{{0x500, 0x47}}));
    EXPECT_EQ(total, 1);
}

TEST_F(FastReadTest, EmptySensorListsAreReportedEachByItsName)
{
    // The 14-digit line is rejected, leaving both sensor lists empty, and each empty list gets its
    // own box named with an underscore.
    ASSERT_EQ(LoadSensor("[DATEN]\n00000030000000\n"), 0);
    EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{
                                 Rejected("UWS Fastread", ""),
                                 Cp1252("UWS_Fastread - Keine Daten angegeben. Keine Optimierung möglich."),
                                 Cp1252("UWS_FastreadW - Keine Daten angegeben. Keine Optimierung möglich."),
                             }));
    int total = -1;
    EXPECT_TRUE(SensorRanges(&CSpeicherManager::GetSensorWriteRange, total).empty());
    EXPECT_EQ(total, 0);
}

TEST_F(FastReadTest, SensorRangesNeedTheSensorImage)
{
    ASSERT_EQ(LoadSensor("[DATEN]\n0000003000000010\n[DATENWRITE]\n0000003000000010\n"), 0);
    // Once the sensor image is deleted, the getters fail even though lists were loaded, and total
    // reads 0.
    manager_.DeleteSensorImage();
    uint32_t start = 0;
    uint32_t count = 0;
    int total = -1;
    EXPECT_LT(manager_.GetSensorReadRange(0, start, count, total), 0);
    EXPECT_EQ(total, 0);
}

} // namespace
} // namespace quillon
