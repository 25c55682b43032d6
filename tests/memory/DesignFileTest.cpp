/*
 * Tests how design files are loaded, where each line is a two-digit hex command and a value.
 * Command 00 opens an element with its id, 01 to 04 and 07 set start, end, size, count and info,
 * and 08 closes and stores it. Commands 12 to 16 do the same for bit elements with address, mask
 * and info. DesignLoad writes the text into a scratch folder, loads it while a recording sink
 * catches every message box, and keeps the status. A good load shows no box. A fault shows exactly
 * one error box, returns a negative status and keeps elements closed before it. Sensor designs use
 * the same format with another prefix and id limit.
 */
#include "CSpeicherManager.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

// Loads one design file into a fresh manager and keeps the boxes it showed.
struct DesignLoad {
    // The sink is installed only around LoadDesign, so only boxes raised by the load are recorded.
    explicit DesignLoad(const std::string& contents)
    {
        const std::string path = folder.ProgramPath() + "\\design.txt";
        folder.Write("design.txt", contents);
        ScopedMessageSink scoped(sink);
        status = manager.LoadDesign(path);
    }
    std::vector<std::string> Messages() const { return sink.Texts(); }

    test::ScratchFolder folder;
    RecordingMessageSink sink;
    CSpeicherManager manager;
    // Zero after a good load and negative after any fault, as the tests assert.
    int status = 0;
};

// Element 5 spans 0x0100..0x010F, 16 bytes, which equals size 4 times count 4. The blank 08 line
// closes and stores it.
const std::string kElement5 = "00 05\n01 0100\n02 010F\n03 04\n04 0004\n07 some text\n08 \n";

TEST(DesignFileTest, StoresAnElementThatExactlyFillsItsRange)
{
    DesignLoad load(kElement5);
    ASSERT_EQ(load.status, 0);
    EXPECT_TRUE(load.Messages().empty());
    const DesignElement* element = load.manager.GetInfoData(5);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->infoId, 5u);
    EXPECT_EQ(element->start, 0x0100u);
    EXPECT_EQ(element->end, 0x010Fu);
    EXPECT_EQ(element->size, 4u);
    EXPECT_EQ(element->count, 4u);
    EXPECT_EQ(element->info, "some text");
    // An id the file never names still yields an element, but an empty one rather than a null
    // pointer.
    EXPECT_TRUE(load.manager.GetInfoData(4)->IsEmpty());
}

TEST(DesignFileTest, AcceptsLowerCaseDigitsCrLfAndComments)
{
    // Lower-case hex, CR LF ends, blank lines, whole-line comments and trailing // comments are
    // all accepted. Id 0x2B is element 43.
    DesignLoad load("// a comment line\r\n\r\n00 2b // names\r\n01 7d80\r\n02 94ff\r\n03 20\r\n04 00bc\r\n"
                    "07 Texte\r\n08 // end\r\n");
    ASSERT_EQ(load.status, 0) << (load.Messages().empty() ? "" : load.Messages()[0]);
    EXPECT_EQ(load.manager.GetInfoData(0x2B)->start, 0x7D80u);
    // Field 04 gives the count, so 00bc yields 0xBC = 188.
    EXPECT_EQ(load.manager.GetInfoData(0x2B)->count, 188u);
}

TEST(DesignFileTest, StoresBitElements)
{
    // Bit elements: 12 opens with the bit id, 13 gives the address, 14 the mask, 15 the info, and
    // 16 closes it.
    DesignLoad load("12 01\n13 0030\n14 80\n15 option bit\n16 \n");
    ASSERT_EQ(load.status, 0);
    const DesignBit* bit = load.manager.GetDesignBit(1);
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->bitId, 1u);
    EXPECT_EQ(bit->address, 0x30u);
    EXPECT_EQ(bit->mask, 0x80u);
    EXPECT_EQ(bit->info, "option bit");
}

TEST(DesignFileTest, OnlyCommentsAndEmptyLinesLoadAndStoreNothing)
{
    DesignLoad load("// nothing here\n\n\r\n// nor here\r\n");
    EXPECT_EQ(load.status, 0);
    EXPECT_TRUE(load.Messages().empty());
    // Ids 0 through 45 are checked, since id 0x2E (46) is refused as unknown in the fault cases
    // below.
    for (uint32_t id = 0; id < 46; ++id)
        EXPECT_TRUE(load.manager.GetInfoData(id)->IsEmpty());
}

TEST(DesignFileTest, AnElementLeftOpenAtTheEndIsDropped)
{
    // Without a closing 08 line the element is never stored, and reaching the end of the file open
    // raises no box.
    DesignLoad load("00 07\n01 0000\n02 0000\n03 01\n04 0001\n07 open\n");
    EXPECT_EQ(load.status, 0);
    EXPECT_TRUE(load.Messages().empty());
    EXPECT_TRUE(load.manager.GetInfoData(7)->IsEmpty());
}

struct FaultCase {
    const char* name;
    const char* contents;
    // Written in UTF-8 here and converted with Cp1252 before comparing, since the boxes carry
    // Windows-1252 text.
    const char* message; // UTF-8
};

class DesignFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DesignFaultTest, ShowsTheFaultAndFails)
{
    DesignLoad load(GetParam().contents);
    EXPECT_LT(load.status, 0);
    const std::vector<Message> boxes = load.sink.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Cp1252(GetParam().message));
    EXPECT_EQ(boxes[0].caption, "Fehler...");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes[0].topmost, Topmost::Yes);
}

// RangeTooSmall ends at 0x010E, giving 15 bytes for size 4 times count 4 = 16. A missing size,
// count or info is named with the element id. Unknown-id and parse faults quote the offending line
// in the exact text given. Commands 05, 06, 09, 11 and 17 belong to neither set.
INSTANTIATE_TEST_SUITE_P(
    Lines, DesignFaultTest,
    ::testing::Values(
        FaultCase{"RangeTooSmall", "00 05\n01 0100\n02 010E\n03 04\n04 0004\n07 t\n08 \n",
                  "Design - Start, Ende, Anzahl und Größe passen nicht 05"},
        FaultCase{"StartAfterEnd", "00 06\n01 0200\n02 0100\n03 01\n04 0001\n07 t\n08 \n",
                  "Design - Start und Ende passen nicht 06"},
        FaultCase{"SizeZero", "00 06\n01 0100\n02 0100\n04 0001\n07 t\n08 \n", "Design - Elementgröße zu klein 06"},
        FaultCase{"CountZero", "00 06\n01 0100\n02 0100\n03 01\n07 t\n08 \n", "Design - Zuwenig Elemente 06"},
        FaultCase{"NoInfo", "00 06\n01 0100\n02 0100\n03 01\n04 0001\n08 \n", "Design - Keine Info definiert 06"},
        FaultCase{"FieldBeforeOpen", "01 0100\n", "Design - Unbekannte TypId\n\"01 0100\""},
        FaultCase{"InfoId46Field", "00 2E\n01 0100\n", "Design - Unbekannte TypId\n\"01 0100\""},
        FaultCase{"InfoId46End", "00 2E\n08 \n", "Design - Unbekannte TypId\n\" 2E\""},
        FaultCase{"EndWithoutOpen", "08 \n", "Design - Unbekannte TypId\n\" FF\""},
        FaultCase{"OpenTwice", "00 05\n00 06\n", "Design - Element nicht beendet\n\"00 06\""},
        FaultCase{"TwoCharacters", "08\n", "Design - Konnte Zeile nicht decodieren:\n\"08\""},
        FaultCase{"Command05", "05 0000\n", "Design - Unbekannter Befehl"},
        FaultCase{"Command06", "06 0000\n", "Design - Unbekannter Befehl"},
        FaultCase{"Command09", "09 0000\n", "Design - Unbekannter Befehl"},
        FaultCase{"Command11", "11 0000\n", "Design - Unbekannter Befehl"},
        FaultCase{"Command17", "17 0000\n", "Design - Unbekannter Befehl"},
        FaultCase{"NotHex", "xy 0000\n", "Design - Unbekannter Befehl"},
        FaultCase{"StartNotHex", "00 05\n01 ZZZZ\n", "Design - Keine gültige Hexzahl:\n\"01 ZZZZ\""},
        FaultCase{"InfoIdNotHex", "00 G5\n", "Design - Keine gültige Hexzahl:\n\"00 G5\""},
        FaultCase{"SizeWithoutDigits", "00 05\n03 \n", "Design - Keine gültige Hexzahl:\n\"03 \""},
        FaultCase{"MaskNotHex", "12 00\n14 0x\n", "Design - Keine gültige Hexzahl:\n\"14 0x\""},
        FaultCase{"BitOpenTwice", "12 00\n12 01\n", "Design - Bit Element nicht beendet\n\"12 01\""},
        FaultCase{"BitFieldBeforeOpen", "13 0030\n", "Design - Unbekannte BitId\n\"13 0030\""},
        FaultCase{"BitId2", "12 02\n14 01\n", "Design - Unbekannte BitId\n\"14 01\""},
        FaultCase{"BitEndWithoutOpen", "16 \n", "Design - Unbekannte BitId Bit FF"},
        FaultCase{"BitNoMask", "12 00\n13 0030\n15 t\n16 \n", "Design - Keine Maske definiert Bit 00"},
        FaultCase{"BitNoInfo", "12 00\n13 0030\n14 01\n16 \n", "Design - Keine Info definiert Bit 00"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Element 5 was closed before the second element failed, so it stays stored with its count.
TEST(DesignFileTest, KeepsWhatWasStoredBeforeAFault)
{
    DesignLoad load(kElement5 + "00 06\n08 \n");
    EXPECT_LT(load.status, 0);
    EXPECT_EQ(load.manager.GetInfoData(5)->count, 4u);
}

TEST(DesignFileTest, AcceptsAnElementOfOneByteWhereStartEqualsEnd)
{
    // Start equal to end is a one-byte range, which matches size 1 times count 1.
    DesignLoad load("00 03\n01 0007\n02 0007\n03 01\n04 0001\n07 byte 7\n08 \n");
    EXPECT_EQ(load.status, 0);
    EXPECT_EQ(load.manager.GetInfoData(3)->start, 7u);
}

TEST(DesignFileTest, MissingFileAndEmptyPathAreReported)
{
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CSpeicherManager manager;
    // Each failed call shows its own box, in call order, as the list below requires.
    EXPECT_LT(manager.LoadDesign(""), 0);
    EXPECT_LT(manager.LoadDesign("\\no\\such\\design.txt"), 0);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{Cp1252("Kein Pfad in Design übergeben"),
                                                       "Design \"\\no\\such\\design.txt\"\nkonnte nicht geladen werden"}));
}

// Sensor designs accept id 0xC0 = 192 but refuse 0xC1 and any bit command, with the "UWS Design"
// prefix. Here 0x12B3 - 0x1200 + 1 = 180 bytes equals size 4 times count 0x2D (45).
TEST(SensorDesignFileTest, KnowsInfoIdsUpTo192AndNoBitCommands)
{
    test::ScratchFolder folder;
    folder.Write("uws.txt", "00 C0\n01 1200\n02 12B3\n03 04\n04 002D\n07 Codeliste\n08 \n");
    folder.Write("bits.txt", "12 00\n");
    folder.Write("too-high.txt", "00 C1\n01 0000\n");
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CSpeicherManager manager;
    ASSERT_EQ(manager.LoadSensorDesign(folder.ProgramPath() + "\\uws.txt"), 0);
    EXPECT_EQ(manager.GetSensorInfoData(192)->start, 0x1200u);
    EXPECT_LT(manager.LoadSensorDesign(folder.ProgramPath() + "\\bits.txt"), 0);
    EXPECT_LT(manager.LoadSensorDesign(folder.ProgramPath() + "\\too-high.txt"), 0);
    EXPECT_LT(manager.LoadSensorDesign(""), 0);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"UWS Design - Unbekannter Befehl",
                                                       "UWS Design - Unbekannte TypId\n\"01 0000\"",
                                                       Cp1252("Kein Pfad in UWS Design übergeben")}));
}

} // namespace
} // namespace quillon
