/*
 * Checks PortReadImage, which turns a read image of an older revision into a revision-14 current
 * image. The expected result is computed independently from the RevisionLayout table. It starts
 * from a random template, copies single bytes and blocks from the read image, converts BCD times
 * into time words with a marker nibble and converts group flag bytes bit by bit. Further tests pin
 * single time entries and flag bytes to known values. They also check that a read image whose
 * revision byte disagrees, or a missing read image, fails without touching the current image.
 */
#include "CSpeicherManager.h"

#include "ImageTestSupport.h"
#include "Status.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <ostream>

namespace quillon {
namespace {

using test::Bytes;
using test::Snapshot;

// Where each revision keeps the items that moved, written down here independently of the
// revision classes, so the port is checked against the layouts themselves.
struct RevisionLayout {
    // The revision number, as stored in byte 3 of an image.
    int revision;
    bool bcdTimes;        // group weeks and device times as BCD
    uint32_t timeEntry;   // bytes per device time entry
    // Start of the first per-device time block; device i's entry is at timeBlocksA + timeEntry *
    // i, and timeBlocksB works the same way.
    uint32_t timeBlocksA;
    uint32_t timeBlocksB;
    // Start of the nine 16-byte group records.
    uint32_t groupRecords;
    uint32_t deviceWords;
    // Start of the name table; each name is 32 bytes, and textEntries names make up one language.
    uint32_t textBase;
    int textEntries;
};

// Revisions 7 to 9 have no row. Rows 1 to 11 share 4-byte time entries at the same addresses,
// while 12 to 14 use 16-byte entries at moved addresses, and only 13 and 14 hold times without
// BCD.
constexpr RevisionLayout kLayouts[] = {
    {1, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 206},
    {2, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7E80, 186},
    {3, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7E80, 186},
    {4, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186},
    {5, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186},
    {6, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186},
    {10, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186},
    {11, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186},
    {12, true, 16, 0x0680, 0x0BC0, 0x1100, 0x1300, 0x7D80, 188},
    {13, false, 16, 0x0680, 0x0BC0, 0x1100, 0x1300, 0x7D80, 188},
    {14, false, 16, 0x0680, 0x0BC0, 0x1100, 0x1300, 0x7D80, 188},
};
// Relies on revision 14 being the eleventh row; inserting a row before it changes what this names.
constexpr RevisionLayout kRevision14 = kLayouts[10];

void PrintTo(const RevisionLayout& layout, std::ostream* out)
{
    *out << "revision " << layout.revision;
}

constexpr int kDevices = 81;
constexpr int kGroups = 9;
constexpr int kLanguages = 5;
constexpr int kPortedNames = 60;
constexpr uint32_t kGroupWeeks = 0x0280;

// 59 becomes 5 * 16 + 9 = 0x59; only 0 to 99 give valid BCD.
uint8_t Bcd(int value)
{
    return static_cast<uint8_t>(value / 10 * 16 + value % 10);
}

int FromBcd(uint8_t bcd)
{
    return (bcd >> 4) * 10 + (bcd & 0x0F);
}

// Stores the low byte first.
void PutWord(Bytes& image, uint32_t at, uint16_t word)
{
    image[at] = static_cast<uint8_t>(word & 0xFF);
    image[at + 1] = static_cast<uint8_t>(word >> 8);
}

// Minutes come from bcdAt and hours from bcdAt + 1, so {0x30, 0x07} gives 7 * 60 + 30 = 450. The
// marker fills the top four bits, and 23:59 is 1439, which fits the low twelve.
uint16_t TimeWord(const Bytes& image, uint32_t bcdAt, uint16_t marker)
{
    const int minutes = FromBcd(image[bcdAt + 1]) * 60 + FromBcd(image[bcdAt]);
    return static_cast<uint16_t>(marker << 12 | minutes);
}

// Each set old bit ORs in its table value, so results can merge: 0x24 has bits 2 and 5 and becomes
// 0x03 | 0x0C = 0x0F, and 0xFF becomes 0xCF.
uint8_t ConvertedFlags(uint8_t old)
{
    constexpr uint8_t kNewBits[8] = {0x01, 0x02, 0x03, 0x04, 0x08, 0x0C, 0x40, 0x80};
    uint8_t converted = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (old >> bit & 1)
            converted |= kNewBits[bit];
    return converted;
}

// Both ranges must lie inside their images.
void Copy(const Bytes& from, uint32_t source, Bytes& to, uint32_t target, uint32_t length)
{
    std::copy_n(from.begin() + source, length, to.begin() + target);
}

// A random image of a revision whose BCD fields hold valid times (random bytes are no BCD).
Bytes OldImage(const RevisionLayout& layout, uint32_t seed)
{
    Bytes image = test::RandomBytes(seed, CSpeicher::kSize);
    // Byte 3 is set so the image claims the revision it is loaded as.
    image[3] = static_cast<uint8_t>(layout.revision);
    if (!layout.bcdTimes)
        return image;
    // Random bytes taken mod 60 and mod 24 give valid BCD minutes and hours.
    const Bytes minutes = test::RandomBytes(seed + 1, 1000);
    std::size_t next = 0;
    const auto putTime = [&](uint32_t at) {
        image[at] = Bcd(minutes[next++] % 60);
        image[at + 1] = Bcd(minutes[next++] % 24);
    };
    // Two bytes per time and 56 bytes per group give 252 times, using 504 of the 1000 random
    // bytes.
    for (uint32_t at = kGroupWeeks; at < kGroupWeeks + 56 * kGroups; at += 2)
        putTime(at);
    // A 4-byte entry holds one time; a 16-byte entry holds seven times followed by two bytes that
    // stay random.
    const uint32_t times = layout.timeEntry == 4 ? 1 : 7;
    for (int i = 0; i < kDevices; ++i) {
        for (uint32_t k = 0; k < times; ++k) {
            // Starts over in the random bytes before fewer than four remain, since each k takes
            // two times.
            if (next + 4 > minutes.size())
                next = 0;
            putTime(layout.timeBlocksA + layout.timeEntry * static_cast<uint32_t>(i) + 2 * k);
            putTime(layout.timeBlocksB + layout.timeEntry * static_cast<uint32_t>(i) + 2 * k);
        }
    }
    return image;
}

void PortTimeBlock(const Bytes& read, const RevisionLayout& layout, uint32_t from, Bytes& expected, uint32_t to,
                   uint16_t marker)
{
    // Without BCD the 16-byte entry is copied unchanged.
    if (!layout.bcdTimes) {
        Copy(read, from, expected, to, 16);
        return;
    }
    for (uint32_t k = 0; k < 7; ++k)
        PutWord(expected, to + 2 * k, TimeWord(read, layout.timeEntry == 4 ? from : from + 2 * k, marker));
    // The two bytes after the times, at offset 2 of a 4-byte entry or 14 of a 16-byte one, go to
    // offset 14 unchanged.
    Copy(read, from + layout.timeEntry - 2, expected, to + 14, 2);
}

// The revision-14 image a port must give: the template with every copied item of the read image.
Bytes ExpectedPort(const Bytes& read, const RevisionLayout& layout, const Bytes& templ)
{
    // Every byte not overwritten below, byte 3 included, stays the template's.
    Bytes expected = templ;
    for (uint32_t at : {5u, 6u, 7u, 8u, 9u, 10u, 11u, 16u, 17u, 18u, 48u, 49u})
        expected[at] = read[at];
    // Seven bytes for each of the 81 devices, 567 bytes in all, at the same address in every
    // revision.
    Copy(read, 0x0040, expected, 0x0040, 7 * kDevices);
    // 28 slots per group, 252 in all; odd slots get marker 1 and even slots marker 0.
    for (uint32_t slot = 0; slot < 28 * kGroups; ++slot) {
        const uint32_t at = kGroupWeeks + 2 * slot;
        if (layout.bcdTimes)
            PutWord(expected, at, TimeWord(read, at, slot % 2 == 1 ? 0x1 : 0x0));
        else
            Copy(read, at, expected, at, 2);
    }
    // Block A times get marker 0xF and block B times 0xE, and each device lands in a 16-byte entry
    // at revision 14's addresses.
    for (uint32_t i = 0; i < kDevices; ++i) {
        PortTimeBlock(read, layout, layout.timeBlocksA + layout.timeEntry * i, expected,
                      kRevision14.timeBlocksA + 16 * i, 0xF);
        PortTimeBlock(read, layout, layout.timeBlocksB + layout.timeEntry * i, expected,
                      kRevision14.timeBlocksB + 16 * i, 0xE);
        Copy(read, layout.deviceWords + 4 * i, expected, kRevision14.deviceWords + 4 * i, 4);
    }
    for (uint32_t g = 0; g < kGroups; ++g) {
        const uint32_t to = kRevision14.groupRecords + 16 * g;
        // Only the first 11 of the 16 group record bytes are copied; the last five keep the
        // template's.
        Copy(read, layout.groupRecords + 16 * g, expected, to, 11);
        // Byte 1 of a group record, its flag byte, is converted for every revision below 14.
        if (layout.revision < 14)
            expected[to + 1] = ConvertedFlags(expected[to + 1]);
    }
    // The first 60 names of each of the five languages move; revision 14 has 188 names per
    // language, so language l's name n goes to 32 * (188 * l + n) past its base.
    for (uint32_t l = 0; l < kLanguages; ++l) {
        for (uint32_t n = 0; n < kPortedNames; ++n) {
            Copy(read, layout.textBase + 32 * (static_cast<uint32_t>(layout.textEntries) * l + n), expected,
                 kRevision14.textBase + 32 * (188 * l + n), 32);
        }
    }
    return expected;
}

// Lists at most eight differing offsets and returns an empty string when the images match, so a
// failed comparison with "" shows where the port went wrong.
std::string Differences(const Bytes& actual, const Bytes& expected)
{
    if (actual.size() != expected.size())
        return "sizes differ";
    std::string text;
    int shown = 0;
    for (std::size_t at = 0; at < actual.size() && shown < 8; ++at) {
        if (actual[at] != expected[at]) {
            char line[64];
            std::snprintf(line, sizeof line, "0x%04zX: %02X, expected %02X\n", at, actual[at], expected[at]);
            text += line;
            ++shown;
        }
    }
    return text;
}

class PortingTest : public test::LoadedManagerTest {
protected:
    void SetUp() override
    {
        test::LoadedManagerTest::SetUp();
        // A template that differs everywhere, so every byte shows where it came from.
        Bytes templ = test::RandomBytes(1000, CSpeicher::kSize);
        // The template carries the program's own revision in byte 3.
        templ[3] = CSpeicherManager::kProgramRevision;
        ASSERT_EQ(manager_.templateImage()->Write(templ.data(), 0, CSpeicher::kSize), kOk);
    }

    // Creates the read image for the given revision, then overwrites all of its bytes, byte 3
    // included.
    void SetReadImage(int revision, const Bytes& bytes)
    {
        ASSERT_EQ(manager_.CreateReadImage(revision), kOk);
        ASSERT_EQ(manager_.readImage()->Write(bytes.data(), 0, CSpeicher::kSize), kOk);
    }
};

class PortEveryRevisionTest : public PortingTest, public ::testing::WithParamInterface<RevisionLayout> {};

TEST_P(PortEveryRevisionTest, KeepsEveryCopiedItemAndTakesTheRestFromTheTemplate)
{
    const RevisionLayout& layout = GetParam();
    // Seeding with the revision gives each revision its own image.
    const Bytes read = OldImage(layout, static_cast<uint32_t>(layout.revision));
    SetReadImage(layout.revision, read);

    // Starting at -1 shows whether the port wrote any progress at all.
    std::atomic<int> progress{-1};
    ASSERT_EQ(manager_.PortReadImage(progress), kOk);
    // A successful port leaves progress at 98.
    EXPECT_EQ(progress.load(), 98);
    EXPECT_EQ(manager_.GetImageVersion(ImageCopy::Current), 14);
    EXPECT_EQ(Differences(Snapshot(manager_.currentImage()),
                          ExpectedPort(read, layout, Snapshot(manager_.templateImage()))),
              "");
    EXPECT_EQ(Snapshot(manager_.readImage()), read); // porting only reads
    EXPECT_TRUE(sink_.Texts().empty());              // no "Not allowed function" box
}

INSTANTIATE_TEST_SUITE_P(Revisions, PortEveryRevisionTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<RevisionLayout>& info) {
                             return "Revision" + std::to_string(info.param.revision);
                         });

struct TimeCase {
    int revision;
    uint32_t address; // of the entry in the read image
    Bytes entry;
    bool blockB;
    int device;
    std::string expectedHex;
};

class PortTimeTest : public PortingTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(PortTimeTest, BcdTimesBecomeTimeWords)
{
    const TimeCase& c = GetParam();
    // All bytes are zero apart from byte 3 and the one entry, and only that entry's result is
    // checked.
    Bytes read(CSpeicher::kSize, 0);
    read[3] = static_cast<uint8_t>(c.revision);
    std::copy(c.entry.begin(), c.entry.end(), read.begin() + c.address);
    SetReadImage(c.revision, read);

    std::atomic<int> progress{0};
    ASSERT_EQ(manager_.PortReadImage(progress), kOk);
    const CSpeicher& current = *manager_.currentImage();
    // Each time word is shown low byte first, so 0xF1C2 reads as C2F1.
    EXPECT_EQ(c.blockB ? current.GetTimeBlockBHex(c.device) : current.GetTimeBlockAHex(c.device), c.expectedHex);
}

std::string Repeated(const std::string& word, int times)
{
    std::string text;
    for (int k = 0; k < times; ++k)
        text += word;
    return text;
}

// In the revision-12 case 23:59 gives 1439 = 0x59F, shown as 9FF5 with marker F, and the two bytes
// after the times, CC DD, end the entry. The revision-13 entry is copied byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Entries, PortTimeTest,
    ::testing::Values(
        // 07:30 is 450 minutes, 0x1C2; marker F in block A, E in block B.
        TimeCase{1, 0x0680 + 4 * 5, {0x30, 0x07, 0xAA, 0xBB}, false, 5, Repeated("C2F1", 7) + "AABB"},
        TimeCase{4, 0x0800 + 4 * 80, {0x30, 0x07, 0x12, 0x34}, true, 80, Repeated("C2E1", 7) + "1234"},
        TimeCase{12, 0x0680,
                 {0x00, 0x00, 0x59, 0x23, 0x30, 0x07, 0x01, 0x00, 0x00, 0x12, 0x15, 0x08, 0x45, 0x19, 0xCC, 0xDD},
                 false, 0, "00F09FF5C2F101F0D0F2EFF1A1F4CCDD"},
        TimeCase{13, 0x0BC0 + 16 * 2, Bytes{0xC2, 0xE1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true, 2,
                 "C2E10102030405060708090A0B0C0D0E"}));

struct FlagCase {
    int revision;
    uint8_t oldFlags;
    uint8_t newFlags;
};

class PortFlagTest : public PortingTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PortFlagTest, GroupFlagByteIsConvertedFromOlderRevisions)
{
    const FlagCase& c = GetParam();
    // The case's revision must appear in kLayouts, or find_if returns the end iterator.
    const RevisionLayout& layout = *std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                                 [&](const RevisionLayout& l) { return l.revision == c.revision; });
    Bytes read(CSpeicher::kSize, 0);
    read[3] = static_cast<uint8_t>(c.revision);
    // The flag byte of group 6: byte 1 of its 16-byte record.
    read[layout.groupRecords + 16 * 6 + 1] = c.oldFlags;
    SetReadImage(c.revision, read);

    std::atomic<int> progress{0};
    ASSERT_EQ(manager_.PortReadImage(progress), kOk);
    uint8_t flags = 0;
    ASSERT_EQ(manager_.currentImage()->Read(&flags, kRevision14.groupRecords + 16 * 6 + 1, 1), kOk);
    EXPECT_EQ(flags, c.newFlags);
}

// Revision 14 bytes pass unchanged. Bit 4 alone (0x10) becomes 0x08, and 0xC3 keeps its value
// because bits 0, 1, 6 and 7 map to 0x01, 0x02, 0x40 and 0x80.
INSTANTIATE_TEST_SUITE_P(Bytes, PortFlagTest,
                         ::testing::Values(FlagCase{13, 0x24, 0x0F}, FlagCase{14, 0x24, 0x24}, FlagCase{1, 0xFF, 0xCF},
                                           FlagCase{12, 0x10, 0x08}, FlagCase{13, 0xC3, 0xC3}, FlagCase{14, 0xFF, 0xFF}));

TEST_F(PortingTest, ReadImageThatIsNotOfItsRevisionFails)
{
    Bytes read = test::RandomBytes(5, CSpeicher::kSize);
    // The image is created as revision 14, but byte 3 says 0, so the port refuses it.
    read[3] = 0;
    SetReadImage(14, read);
    const Bytes current = Snapshot(manager_.currentImage());
    std::atomic<int> progress{-1};
    EXPECT_EQ(manager_.PortReadImage(progress), kFailed);
    EXPECT_EQ(Snapshot(manager_.currentImage()), current);
    // Progress stays -1: the refusal comes before any progress is written.
    EXPECT_EQ(progress.load(), -1);
}

TEST_F(PortingTest, WithoutReadImageFails)
{
    manager_.DeleteReadImage();
    const Bytes current = Snapshot(manager_.currentImage());
    std::atomic<int> progress{-1};
    EXPECT_EQ(manager_.PortReadImage(progress), kFailed);
    EXPECT_EQ(Snapshot(manager_.currentImage()), current);
}

} // namespace
} // namespace quillon
