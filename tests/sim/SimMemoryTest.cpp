#include "CSpeicher.h"
#include "SimCentral.h"
#include "SimHarness.h"
#include "SimHexFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

// Generated memories of every design revision, read back through the memory model's own classes,
// and Intel-HEX files in and out.
namespace quillon::test {
namespace {

const std::vector<SimDeviceEntry> kDevices{
    {{0x41, 0x1A, 0x01}, 0, 0}, {{0x43, 0x1A, 0x02}, 1, 2}, {{0x69, 0x0A, 0x1B}, 0, 0}};

std::string Hex(std::initializer_list<uint16_t> words)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint16_t w : words)
        for (uint8_t b : {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)})
            text += {kDigits[b >> 4], kDigits[b & 0xF]};
    return text;
}

class GeneratedRevision : public testing::TestWithParam<int> {};

TEST_P(GeneratedRevision, ReadsBackThroughTheModelOfItsRevision)
{
    const int revision = GetParam();
    const SimImage image = SimMemoryGenerator::Generate(revision, kDevices);
    EXPECT_EQ(image[3], revision);
    EXPECT_EQ(image[2], revision >= 4 ? 37 : 0);
    EXPECT_EQ(image[14], revision >= 13 ? 65 : 0);

    const std::unique_ptr<CSpeicher> model = CreateSpeicher(revision);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Write(image.data(), 0, 0x10000), 0);
    EXPECT_EQ(model->GetVersion(), revision);

    // Names at the revision's text base, in every language.
    for (int l = 0; l < 5; ++l) {
        EXPECT_EQ(model->GetText(l, 0), "Geraet");
        EXPECT_EQ(model->GetText(l, 2), "Kueche");
    }
    EXPECT_EQ(model->GetLanguageName(1), "English");

    // Device words at the revision's place: in use, channel, record index.
    uint32_t word = 0;
    ASSERT_EQ(model->GetDeviceWord(1, &word), 0);
    EXPECT_EQ(word, 0x00018102u);
    EXPECT_EQ(model->GetDeviceHex(2).substr(0, 6), "690A1B");

    // Old encodings (BCD) come out of the model as time words with their markers.
    EXPECT_EQ(model->GetGroupWeekHex(3).substr(0, 16),
              Hex({6 * 60 + 33, 0x1000 | (8 * 60 + 0), 6 * 60 + 33, 0x1000 | (8 * 60 + 5)}));
    EXPECT_EQ(model->GetTimeBlockAHex(1).substr(0, 8), Hex({0xF000 | (7 * 60 + 10), 0xF000 | (7 * 60 + 10)}));
    EXPECT_EQ(model->GetTimeBlockBHex(0).substr(0, 4), Hex({0xE000 | (20 * 60)}));
}

INSTANTIATE_TEST_SUITE_P(AllRevisions, GeneratedRevision, testing::Values(1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14));

TEST(GeneratedMemory, RevisionsKeepTheirOwnEncodingOnTheBytes)
{
    // Time 1 of group 0, day 0 is 6:30: BCD up to revision 12, a time word from 13 on.
    EXPECT_EQ(SimMemoryGenerator::Generate(12, kDevices)[0x0280], 0x30);
    EXPECT_EQ(SimMemoryGenerator::Generate(12, kDevices)[0x0281], 0x06);
    const SimImage rev13 = SimMemoryGenerator::Generate(13, kDevices);
    EXPECT_EQ(rev13[0x0280] | (rev13[0x0281] << 8), 6 * 60 + 30);
    EXPECT_EQ(rev13[0x0283] >> 4, 0x1); // time 2 carries the marker
    EXPECT_EQ(rev13[0x0681] >> 4, 0xF);
    EXPECT_EQ(rev13[0x0BC1] >> 4, 0xE);
}

TEST(GeneratedMemory, UnknownRevisionShowsOnlyInItsRevisionByte)
{
    EXPECT_FALSE(SimRevisionLayout::For(9).has_value());
    SimConfig config;
    config.revision = 9;
    SimHarness sim(config);
    // The first read block tells the PC the revision: memory byte 3 is data byte 6.
    const std::vector<Bytes> frames = SplitFrames(sim.Exchange(Request(CMD_READ_MEM, {0x00, 0x00, MEM_CONFIG})));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][2 + 6], 9);
}

TEST(SimHexFile, SavedImageLoadsBackAndHasTheProgramsLayout)
{
    ScratchFolder folder;
    const std::string path = (folder.Path() / "central.hex").string();
    SimMemory memory;
    memory.Assign(SimMemoryGenerator::Generate(12, kDevices));
    ASSERT_TRUE(memory.SaveHex(path));

    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(text.substr(0, 17), ":020000020000FC\r\n");
    EXPECT_EQ(text.substr(text.size() - 13), ":00000001FF\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4098);

    SimMemory loaded;
    ASSERT_EQ(loaded.LoadHex(path), "");
    EXPECT_EQ(loaded.Image(), memory.Image());
    EXPECT_EQ(loaded.Revision(), 12);
}

TEST(SimHexFile, LoadsRecordsByTheirAddressesAndRejectsBadFiles)
{
    ScratchFolder folder;
    struct LoadCase {
        const char* name;
        const char* content;
        bool ok;
    };
    const std::vector<LoadCase> cases{
        // A segment record of 0x0100 moves the following data to 0x1000 + offset.
        {"segment", ":020000020100FB\n:0300100011223387\n:00000001FF\n", true},
        {"bad checksum", ":0300100011223388\n:00000001FF\n", false},
        {"no end record", ":0300100011223387\n", false},
        {"beyond 64 KiB", ":020000021000EC\n:0300100011223387\n:00000001FF\n", false},
        {"not a record", "hello\n", false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimMemory memory;
        const std::filesystem::path file = folder.Write(std::string(c.name) + ".hex", c.content);
        const std::string error = memory.LoadHex(file.string());
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(memory.Read(0x1010, 3), Bytes({0x11, 0x22, 0x33}));
            EXPECT_EQ(memory.At(0x0010), 0);
        } else {
            EXPECT_EQ(memory.Image(), SimImage{}); // a failed load changes nothing
        }
    }
}

TEST(SimHexFile, FirmwareLogListsTheReceivedRecordsInOrder)
{
    ScratchFolder folder;
    SimBootLoader loader;
    const uint8_t first[] = {0x01, 0x02, 0x03, 0x04};
    const uint8_t second[] = {0xAA, 0xBB};
    loader.Record(0x0200, first, sizeof first);
    loader.Record(0x0100, second, sizeof second);
    const std::string path = (folder.Path() / "firmware.hex").string();
    ASSERT_TRUE(loader.SaveLog(path));
    EXPECT_EQ(ReadWholeFile(path), ":0402000001020304F0\r\n:02010000AABB98\r\n:00000001FF\r\n");
}

} // namespace
} // namespace quillon::test
