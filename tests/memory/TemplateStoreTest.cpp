/*
 * Calls the template store methods directly on the fixture's small design and checks exactly where
 * bytes land. ExpectRefused snapshots the whole template, runs one call with the sink installed,
 * and requires a negative result, exactly one message and an unchanged template. The refusal
 * tables show which check each bad argument trips first. The other tests cover cutting and
 * zero-filling to the element size, the byte order of the city index, the per-language offset of
 * texts and info-byte positions.
 */
#include "TemplateManagerFixture.h"

#include "TextEncoding.h"

#include <functional>
#include <string>
#include <vector>

namespace quillon {
namespace {

using Direction = CSpeicherManager::InfoDirection;
using Operation = std::function<int(CSpeicherManager&)>;

// One refused call: a label for the trace, the call itself and the single message it must record.
struct RefusalCase {
    const char* what;
    Operation call;
    const char* message;
};

class TemplateStoreTest : public test::TemplateManagerTest {
protected:
    // Runs a refused call: failure, exactly the one message, not a byte of the template changed.
    void ExpectRefused(const RefusalCase& c)
    {
        SCOPED_TRACE(c.what);
        // The whole template is compared, so a stray write anywhere is caught.
        const std::vector<uint8_t> before = TemplateSnapshot();
        sink_.Clear();
        {
            // The scope ends before the texts are read, so only messages from the call itself
            // count.
            ScopedMessageSink scoped(sink_);
            EXPECT_LT(c.call(manager_), 0);
        }
        EXPECT_EQ(sink_.Texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(TemplateSnapshot() == before);
    }
};

TEST_F(TemplateStoreTest, RefusesArgumentsOutsideTheDesignWithTheFirstFailedCheck)
{
    uint8_t byte = 0;
    // Limits from the design: 0x0A has 3 elements, cities count 0x38 = 56, and the city index
    // holds 0x500 = 5 × 256 entries. Languages and labels have 5 elements, texts have 0x80, and
    // info bytes have 0x0B = 11. InfoId 44 starts at 0xF000, where language 1's offset of 188 × 32
    // leaves the image.
    const std::vector<RefusalCase> cases = {
        {"index equal to count", [](auto& m) { return m.GetData(0x0A, 3, "11"); }, "GetData - Element nicht identifiziert"},
        {"InfoId 46", [](auto& m) { return m.GetData(46, 0, "11"); }, "GetData - GetInfoData return NULL"},
        {"city beyond the names", [](auto& m) { return m.GetStadt(56, "X"); }, "GetStadt - InfoId out of range"},
        {"city index language 5", [](auto& m) { return m.GetStadtIndex(5, 0, "xyz"); },
         "GetStadtIndex - Sprache nicht identifiziert"},
        {"three digits", [](auto& m) { return m.GetStadtIndex(0, 100, "080"); }, "GetStadtIndex - Parameter invalid"},
        {"five digits", [](auto& m) { return m.GetStadtIndex(0, 100, "08000"); }, "GetStadtIndex - Parameter invalid"},
        {"not a digit", [](auto& m) { return m.GetStadtIndex(0, 100, "08G0"); }, "GetStadtIndex - Parameter invalid"},
        {"city index past the table", [](auto& m) { return m.GetStadtIndex(4, 256, "0800"); },
         "GetStadtIndex - InfoId out of range"},
        // The range is checked before the language, and language 5 lies past the names' end.
        {"language name 5", [](auto& m) { return m.GetSprache(5, "X"); }, "GetSprache - InfoId out of range"},
        {"postcode label 5", [](auto& m) { return m.GetPLZSprache(5, "X"); }, "GetPLZSprache - InfoId out of range"},
        {"text language 5", [](auto& m) { return m.GetText(5, 43, 0, "X"); }, "GetText - Sprache nicht identifiziert"},
        {"text index 128", [](auto& m) { return m.GetText(0, 43, 128, "X"); }, "GetText - InfoId out of range"},
        {"text InfoId 46", [](auto& m) { return m.GetText(0, 46, 0, "X"); }, "GetText - GetInfoData return NULL"},
        {"language block past memory", [](auto& m) { return m.GetText(1, 44, 0, "X"); },
         "GetText - InfoId out of memory"},
        {"POS_ID 11", [&byte](auto& m) { return m.GetInfo(11, byte, Direction::Write); }, "GetInfo - Unbekannte POS_ID"},
    };
    for (const RefusalCase& c : cases)
        ExpectRefused(c);
}

TEST_F(TemplateStoreTest, EveryOperationNeedsTheCentralDesign)
{
    // Only the central flag is cleared; the template itself stays.
    manager_.ClearFlags(CSpeicherManager::kCentralDesignLoaded);
    uint8_t byte = 0;
    const std::vector<RefusalCase> cases = {
        {"GetData", [](auto& m) { return m.GetData(0x02, 0, "11"); }, "GetData - Speicher nicht initialisiert"},
        {"GetStadt", [](auto& m) { return m.GetStadt(9, "X"); }, "GetStadt - Speicher nicht initialisiert"},
        {"GetStadtIndex", [](auto& m) { return m.GetStadtIndex(0, 100, "0800"); },
         "GetStadtIndex - Speicher nicht initialisiert"},
        // Its language is checked before anything else.
        {"GetStadtIndex language 5", [](auto& m) { return m.GetStadtIndex(5, 100, "0800"); },
         "GetStadtIndex - Sprache nicht identifiziert"},
        {"GetSprache", [](auto& m) { return m.GetSprache(0, "X"); }, "GetSprache - Speicher nicht initialisiert"},
        {"GetPLZSprache", [](auto& m) { return m.GetPLZSprache(0, "X"); }, "GetPLZSprache - Speicher nicht initialisiert"},
        {"GetText", [](auto& m) { return m.GetText(0, 43, 0, "X"); }, "GetText - Speicher nicht initialisiert"},
        {"GetInfo", [&byte](auto& m) { return m.GetInfo(99, byte, Direction::Read); }, "GetInfo - Speicher nicht initialisiert"},
    };
    for (const RefusalCase& c : cases)
        ExpectRefused(c);
}

// A manager that was never loaded has no template, and its calls fail without any message.
TEST(TemplateStoreWithoutTemplateTest, FailsWithoutAMessage)
{
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CSpeicherManager manager;
    EXPECT_LT(manager.GetData(0, 0, "11"), 0);
    EXPECT_LT(manager.GetStadt(0, "X"), 0);
    EXPECT_LT(manager.GetText(0, 43, 0, "X"), 0);
    EXPECT_TRUE(sink.Texts().empty());
}

struct HexCase {
    const char* text;
    std::vector<uint8_t> stored;
};

TEST_F(TemplateStoreTest, GetDataCutsLongValuesAndZeroFillsShortOnes)
{
    // Blanks are removed and hex pairs are read into InfoId 8's three bytes at 0x10. Extra digits
    // are cut off and missing bytes are zero-filled.
    const std::vector<HexCase> cases = {
        {"12 34", {0x12, 0x34, 0x00}},
        {"123456789A", {0x12, 0x34, 0x56}},
        {"a b c", {0xAB, 0x00, 0x00}}, // blanks go first, then the odd digit is left over
        {"", {0x00, 0x00, 0x00}},
        {"0102 03", {0x01, 0x02, 0x03}},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        // 0x77 guards on both sides catch writes outside the element, and 0xFF inside shows the
        // zero fill.
        PokeTemplate(0x0F, {0x77, 0xFF, 0xFF, 0xFF, 0x77});
        ASSERT_EQ(manager_.GetData(0x08, 0, c.text), 0);
        EXPECT_EQ(Template(0x10, 3), c.stored);
        EXPECT_EQ(Template(0x0F, 1)[0], 0x77);
        EXPECT_EQ(Template(0x13, 1)[0], 0x77);
    }
}

TEST_F(TemplateStoreTest, GetDataStoresTheLastElementOfAnInfoId)
{
    ASSERT_EQ(manager_.GetData(0x0A, 2, "01020304050607"), 0);
    // Element 2 is the last of three, at 0x40 + 2 × 7.
    EXPECT_EQ(Template(0x40 + 2 * 7, 7), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(TemplateStoreTest, LongCityNameIsCutWithoutTouchingTheNextCity)
{
    // The neighbour is stored first, so any overflow from city 9 would show in city 10.
    ASSERT_EQ(manager_.GetStadt(10, "Nachbar"), 0);
    const std::string longName = "Frankfurt am Main und Umgebung mit Vororten"; // 43 characters
    ASSERT_EQ(manager_.GetStadt(9, longName), 0);
    // A full 32-byte element keeps no terminator.
    const std::vector<uint8_t> stored = Template(0x4040 + 9 * 32, 32);
    EXPECT_EQ(std::string(stored.begin(), stored.end()), longName.substr(0, 32));
    const std::vector<uint8_t> next = Template(0x4040 + 10 * 32, 32);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(next.data())), "Nachbar");
}

TEST_F(TemplateStoreTest, ShorterNameClearsTheRestOfTheElement)
{
    ASSERT_EQ(manager_.GetSprache(1, "Nederlands"), 0);
    ASSERT_EQ(manager_.GetSprache(1, "Dansk"), 0);
    std::vector<uint8_t> expected(32, 0);
    std::copy_n("Dansk", 5, expected.begin());
    // Language 1's name lies one 32-byte element after 0x4740, and its tail after "Dansk" is zero
    // again.
    EXPECT_EQ(Template(0x4740 + 32, 32), expected);
    EXPECT_EQ(manager_.templateImage()->GetLanguageName(1), "Dansk");
}

TEST_F(TemplateStoreTest, CityIndexIsStoredInTheOrderWrittenAndReadLittleEndian)
{
    ASSERT_EQ(manager_.GetStadtIndex(1, 100, "0800"), 0);
    ASSERT_EQ(manager_.GetStadtIndex(1, 101, "3412"), 0);
    // Language 1's index starts 512 bytes (256 words) after 0x3D40, so location 100 lies 200 bytes
    // further on. "3412" is stored as bytes 34 12, which read back as 0x1234.
    EXPECT_EQ(Template(0x3D40 + 512 + 200, 4), (std::vector<uint8_t>{0x08, 0x00, 0x34, 0x12}));
    EXPECT_EQ(manager_.templateImage()->GetTextIndex(1, 100), 8);
    EXPECT_EQ(manager_.templateImage()->GetTextIndex(1, 101), 0x1234);
    ASSERT_EQ(manager_.GetStadt(8, "Kiel"), 0);
    EXPECT_EQ(manager_.templateImage()->GetNumberedText(1, 100), "Kiel");
}

TEST_F(TemplateStoreTest, TextOfALaterLanguageLandsInThatLanguagesBlock)
{
    const std::vector<uint8_t> before = TemplateSnapshot();
    ASSERT_EQ(manager_.GetText(2, 43, 5, "Uhrzeit"), 0);
    // Text 5 of language 2: 0x8500 + 5 × 32 + 2 × 188 × 32.
    const uint32_t address = 5 * 32 + 0x8500 + 2 * 32 * 188;
    const std::vector<uint8_t> after = TemplateSnapshot();
    for (uint32_t a = 0; a < CSpeicher::kSize; ++a) {
        if (a < address || a >= address + 7) {
            ASSERT_EQ(after[a], before[a]) << "address " << a;
        }
    }
    EXPECT_EQ(std::string(after.begin() + address, after.begin() + address + 7), "Uhrzeit");
    // Names come first in a language's block of 188 texts; text index 5 of InfoId 43 is text 65.
    EXPECT_EQ(manager_.templateImage()->GetText(2, 0), "");
    // Name 3 of InfoId 42 is text 3 of the block, so GetText(2, 3) reads it back.
    ASSERT_EQ(manager_.GetText(2, 42, 3, "KUECHE"), 0);
    EXPECT_EQ(manager_.templateImage()->GetText(2, 3), "KUECHE");
}

TEST_F(TemplateStoreTest, InfoByteIsWrittenAndReadBackAtItsPosition)
{
    uint8_t value = 0x5A;
    // Info bytes start at 0x20 with 1-byte elements, so POS_ID 10 is address 0x2A.
    ASSERT_EQ(manager_.GetInfo(10, value, Direction::Write), 0);
    EXPECT_EQ(Template(0x2A, 1)[0], 0x5A);
    uint8_t read = 0;
    ASSERT_EQ(manager_.GetInfo(10, read, Direction::Read), 0);
    EXPECT_EQ(read, 0x5A);
    // The byte before it stays 0, so only the one position was written.
    EXPECT_EQ(Template(0x29, 1)[0], 0);
}

} // namespace
} // namespace quillon
