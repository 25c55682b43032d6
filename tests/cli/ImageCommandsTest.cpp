/*
 * Builds small Intel HEX configuration images in a scratch folder and runs the info, port, dump
 * and diff commands on them, checking the lines they print and their exit codes. SmallFile packs
 * pieces of bytes into 16-byte rows. RevisionOneFile, RevisionThirteenFile and ConfigurationFile
 * lay out images of revisions 1, 13 and 14, and ConfigurationFile takes overrides so diff can
 * compare two of its images. ImageCommandFailureTest reuses the fixture's folder and swaps
 * placeholders for its file paths before running each failing command.
 */
#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quillon::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A small file: only the records that hold something, in 16-byte rows, then the end record.
std::string SmallFile(const std::map<uint32_t, Bytes>& pieces)
{
    // Rows are keyed by the address rounded down to 16, so a piece that crosses a row boundary
    // splits: 17 bytes at 0x0040 fill row 0x40 and put the last byte in byte 0 of row 0x50.
    std::map<uint32_t, Bytes> rows;
    for (const auto& [address, bytes] : pieces) {
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            Bytes& row = rows[(address + k) & ~0xFu];
            // resize pads only a new row with zeros, so bytes that no piece names stay 0, and a
            // later piece overwrites single bytes of a row already there.
            row.resize(16, 0);
            row[(address + k) & 0xF] = bytes[k];
        }
    }
    std::string text;
    // Iterating the sorted map writes the rows in ascending address order, before the end-of-file
    // record.
    for (const auto& [address, row] : rows)
        text += RecordLine(static_cast<uint16_t>(address), 0, row) + "\r\n";
    return text + ":00000001FF\r\n";
}

// Copies the string's bytes unchanged, so \xFC stays one byte, the Latin-1 ü, while the commands
// are expected to print it as the UTF-8 pair C3 BC.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A revision-1 configuration: BCD times, its own text table, no header bytes.
std::string RevisionOneFile()
{
    // Device records are 7 bytes from 0x40, so device 3 starts at 0x55; device 2 at 0x4E stays
    // zero, and the dump expects two devices in use, 0 and 3. Times are BCD with the minute byte
    // first: 0x30, 0x07 is 07:30. Names take 32 bytes, 206 to a language, so name 3 of language 1
    // sits at 0x7EC0 + 32 * 209 = 0x98E0.
    return SmallFile({
        {0x0002, {0x11, 0x01}},                           // header byte 2 (not in revision 1), revision
        {0x0005, {0x2A, 0x03, 0x02, 0x01, 0x07, 0x1E, 0x01}}, // bytes 5..11: language 1, 07:30
        {0x0010, {0x12, 0x34, 0x56}},                     // own address
        {0x0030, {0x82, 0x01}},                           // option flags
        {0x0040, {0xAB, 0xCD, 0xEF, 1, 2, 3, 4}},         // device 0
        {0x0047, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},         // device 1: no address
        {0x0055, {0x01, 0x00, 0x00, 9, 9, 9, 9}},         // device 3
        {0x0280, {0x00, 0x06, 0x30, 0x08}},               // group 0, day 1: 06:00 and 08:30
        {0x0680, {0x30, 0x07, 0xAA, 0xBB}},               // device 0, time block A: 07:30
        {0x0980 + 1, {0x24}},                             // group 0 flags, old bits 2 and 5
        {0x7EC0 + 32 * (206 * 1 + 3), Text("K\xFC" "che")}, // name 3 of language 1
    });
}

// Revision 13 stores its language names as text at 0x4740 and 0x4760, and info prints header bytes
// 0x11 and 0x22 in decimal, as 17 and 34.
std::string RevisionThirteenFile()
{
    return SmallFile({
        {0x0002, {0x11, 0x0D}},
        {0x000E, {0x22}},
        {0x0040, {0xAB, 0xCD, 0xEF, 1, 2, 3, 4, 0x00, 0x00, 0x00, 5, 5, 5, 5, 0x00, 0x00, 0x01}},
        {0x4740, Text("Deutsch")},
        {0x4760, Text("English")},
    });
}

Bytes Word(uint16_t value)
{
    // Little-endian, low byte first: 0xE186 becomes 86 E1.
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
}

// A revision-14 configuration with devices of two types, their time programs and two groups;
// `changes` are written over it.
std::string ConfigurationFile(const std::map<uint32_t, Bytes>& changes = {})
{
    // A block holds seven 2-byte times, with Monday at bytes 2..3, each next day two bytes on and
    // Sunday wrapping to bytes 0..1, then the day mask at 14 and the mode at 15. The expected dump
    // reads a time word as the action in its top four bits and minutes in the low twelve: 0xE186
    // is action 14 at 390 minutes, 6:30, and 0xE1A4 is 420 minutes, 7:00.
    Bytes blockB(16, 0); // mode 4, days Mo We Fr
    for (const auto& [row, time] : {std::pair{0, 0xE186}, {2, 0xE1A4}, {4, 0xE1A4}})
        std::copy_n(Word(static_cast<uint16_t>(time)).begin(), 2, blockB.begin() + 2 + 2 * row);
    // Day mask 0x15 is binary 10101, bits 0, 2 and 4, printed as Mo We Fr.
    blockB[14] = 0x15;
    blockB[15] = 4;
    Bytes blockA(16, 0); // mode 3: Saturday (row 5, bytes 12..13) and Sunday (row 6, bytes 0..1)
    // 0xF21C is action 15 at 540 minutes, the 9:00/15 shown for Saturday and Sunday.
    std::copy_n(Word(0xF21C).begin(), 2, blockA.begin());
    std::copy_n(Word(0xF21C).begin(), 2, blockA.begin() + 12);
    blockA[15] = 3;
    Bytes week(56, 0); // time set 1 in two rows: row 0 (words 0, 1) and row 5 (words 10, 11)
    // 0x15A0 carries 1440 minutes, which the dump prints as - instead of a time.
    for (const auto& [word, time] : {std::pair{0, 0x0186}, {1, 0x11E0}, {10, 0x021C}, {11, 0x15A0}})
        std::copy_n(Word(static_cast<uint16_t>(time)).begin(), 2, week.begin() + 2 * word);
    // Slots are 4 bytes from 0x1300, so slot n starts at 0x1300 + 4 * (n - 1); the third slot byte
    // picks the device record, 0 for slot 1 and 5 for slot 4. Slot 7 differs from the used slots
    // by a zero second byte and must stay out of the dump. Names are 32 bytes each from 0x7D80.
    // Header bytes 37 and 65 match what info reports for a ported file.
    std::map<uint32_t, Bytes> pieces{
        {0x0002, {37, 14}},
        {0x0008, {0}},   // language 0
        {0x000E, {65}},
        {0x0040, {0x41, 0x1A, 0x01}},                 // device record 0
        {0x0040 + 7 * 5, {0x4D, 0x00, 0x07}},         // device record 5
        {0x1300, {5, 0x90, 0, 0x31}},                 // slot 1: name 5, option H, channel 1, actions B 3 and A 1
        {0x1300 + 4 * 3, {0, 0x81, 5, 0}},            // slot 4: name 0, channel 2
        {0x1300 + 4 * 6, {5, 0x00, 0, 0}},            // slot 7: not in use
        {0x0BC0, blockB},
        {0x0680, blockA},
        {0x1100, {12, 0xCE, 9, 12, 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, // group 1
        {0x1110, {0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, // group 2
        {0x0280, week},
        {0x7D80, Text("Licht")},
        {0x7D80 + 32 * 1, Text("Gruppe")},
        {0x7D80 + 32 * 5, Text("K\xFC" "che")},
        {0x7D80 + 32 * 12, Text("Wohnen")},
    };
    // A change at an existing key replaces that piece, as name 12 does in the diff test. A new key
    // adds a piece that SmallFile applies after every lower key, so 0x0BC2 overwrites bytes 2..3
    // of block B, while a change below an overlapping piece would be overwritten by it.
    for (const auto& [address, bytes] : changes)
        pieces[address] = bytes;
    return SmallFile(pieces);
}

// Each test gets a fresh scratch folder; Write creates a file and returns its path as text for
// ShellQuote, while Path only names a file there.
class ImageCommandsTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& contents)
    {
        return folder_.Write(name, contents).string();
    }
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }

    ScratchFolder folder_;
};

// The newline anchors only the end of each expected line, so a match may begin mid-line; the
// device-status tests anchor both ends.
void ExpectLines(const std::string& output, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(output.find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n" << output;
}

TEST_F(ImageCommandsTest, InfoShowsWhatTheCentralFileHolds)
{
    const CliResult result = RunCli("info " + ShellQuote(Write("r13.hex", RevisionThirteenFile())));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectLines(result.output, {"kind: central unit", "revision: 13", "header byte 2: 17", "header byte 14: 34",
                                "devices in use: 2", "language 0: Deutsch", "language 1: English"});
}

TEST_F(ImageCommandsTest, InfoShowsASensorFile)
{
    const std::string file = SmallFile({{0x0031, {0x01}}, {0x0310, {0x69, 0xA1, 0xB2}}});
    // The upper-case .UWSHEX extension is still taken as a sensor file; byte 0x31 gives revision
    // 1, and bytes 0x310..0x312 give the own code, printed as 69A1B2.
    const CliResult result = RunCli("info " + ShellQuote(Write("sensor.UWSHEX", file)));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectLines(result.output, {"kind: sensor", "revision: 1", "own code: 69A1B2"});
}

TEST_F(ImageCommandsTest, PortWritesARevision14FileThatKeepsTheConfiguration)
{
    const std::string in = Write("r1.hex", RevisionOneFile());
    const CliResult port = RunCli("port " + ShellQuote(in) + " " + ShellQuote(Path("out.hex")));
    ASSERT_EQ(port.exitCode, 0) << port.output;
    ExpectLines(port.output, {"ported revision 1 to revision 14: " + Path("out.hex")});

    const std::string text = ReadWholeFile(folder_.Path() / "out.hex");
    // The output opens with an extended segment address record for segment 0. Its 4098 lines are
    // that record, 4096 rows of 16 bytes covering all 64 KiB, and the end record.
    EXPECT_EQ(text.substr(0, 17), ":020000020000FC\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4098);

    const CliResult info = RunCli("info " + ShellQuote(Path("out.hex")));
    EXPECT_EQ(info.exitCode, 0) << info.output;
    // Header bytes 2 and 14 come out of the port as 37 and 65, not the 0x11 the revision-1 file
    // held at byte 2.
    ExpectLines(info.output, {"revision: 14", "header byte 2: 37", "header byte 14: 65", "devices in use: 2"});

    const CliResult dump = RunCli("dump " + ShellQuote(Path("out.hex")));
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    ExpectLines(dump.output, {"own address: 12 34 56", "device 0: radio address AB CD EF, data 01 02 03 04"});
}

TEST_F(ImageCommandsTest, DumpListsTheItemsAsPorted)
{
    const CliResult result = RunCli("dump " + ShellQuote(Write("r1.hex", RevisionOneFile())));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectLines(result.output,
                {"revision: 1 (ported to 14)", "location (byte 5): 2A", "byte 6: 03",
                 "settings (bytes 7..11): 02 01 07 1E 01 (byte 7 2, language 1, time 07:30, byte 11 1)",
                 "own address: 12 34 56", "option flags: 82 01", "devices in use: 2",
                 "device 0: radio address AB CD EF, data 01 02 03 04",
                 "  time block A: 07:30/F 07:30/F 07:30/F 07:30/F 07:30/F 07:30/F 07:30/F  extra AA BB",
                 "device 3: radio address 01 00 00, data 09 09 09 09",
                 "group 0: field 00 0F 00 00 00 00 00 00, word 0000, flags 00", "  day 1: 06:00/0 08:30/1 | 00:00/0 00:00/1",
                 "  name 3: K\xC3\xBC" "che"});
    EXPECT_EQ(result.output.find("device 1:"), std::string::npos); // FF FF FF is no device
}

TEST_F(ImageCommandsTest, DumpShowsDevicesAndGroupsAsTheScreensDo)
{
    const CliResult result = RunCli("dump " + ShellQuote(Write("configuration.hex", ConfigurationFile())));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectLines(result.output, {
        "device slots in use: 2",
        "slot 1: K\xC3\xBC" "che, type Jalousieaktor, address 41 1A 01, channel 1, device record 0, "
        "option H on",
        "  block B: action 3, mode 4 (the days of the mask: Mo We Fr): Mo 6:30/14 Tu - We 7:00/14 Th - Fr 7:00/14 "
        "Sa - Su -",
        "  block A: action 1, mode 3 (Saturday and Sunday): Mo - Tu - We - Th - Fr - Sa 9:00/15 Su 9:00/15",
        // The second channel of the dual actuator is its light.
        "slot 4: Licht 04, type 2fach-Lichtaktor, address 4D 00 07, channel 2, device record 5, option H off",
        "  block B: action 0, mode 0 (unknown, no day): Mo - Tu - We - Th - Fr - Sa - Su -",
        "  group 1 \"Wohnen\": option A on, option B off",
        "    member 1: slot 1 K\xC3\xBC" "che",
        "    member 2: slot 4 Licht 04",
        "    member 3: slot 24 (not in use)",
        "    time set 1: mode 2 (Monday to Friday, Saturday and Sunday): Mo-Fr 6:30/0 8:00/1, Sa-Su 9:00/0 -",
        "    time set 2: mode 3 (one row a day): Mo 0:00/0 0:00/0, Tu 0:00/0 0:00/0, We 0:00/0 0:00/0, "
        "Th 0:00/0 0:00/0, Fr 0:00/0 0:00/0, Sa 0:00/0 0:00/0, Su 0:00/0 0:00/0",
        "  group 2 \"Gruppe2\": option A off, option B off",
        "    time set 1: mode 0 (no times)",
    });
    EXPECT_EQ(result.output.find("slot 7:"), std::string::npos) << result.output;
    // In English the types have their English names.
    const CliResult english = RunCli("dump --language 1 " + ShellQuote(Write("configuration.hex", ConfigurationFile())));
    EXPECT_NE(english.output.find(", type Blind actuator, address 41 1A 01"), std::string::npos) << english.output;
}

// `diff` names what differs by its meaning, under the slot or group it belongs to, and nothing else.
TEST_F(ImageCommandsTest, DiffShowsChangesUnderWhatTheyBelongTo)
{
    const std::string a = ShellQuote(Write("a.hex", ConfigurationFile()));
    const std::string same = ShellQuote(Write("same.hex", ConfigurationFile()));
    Bytes garten = Text("Garten");
    const std::string b = ShellQuote(Write("b.hex", ConfigurationFile({
        {0x0BC0 + 2, Word(0xE1A4)},       // slot 1, block B: Monday 7:00 instead of 6:30
        {0x7D80 + 32 * 12, garten},       // name 12, group 1's name
    })));

    // Identical files give exit 0 and no output at all; files that differ give exit 1.
    const CliResult equal = RunCli("diff " + a + " " + same);
    EXPECT_EQ(equal.exitCode, 0) << equal.output;
    EXPECT_EQ(equal.output, "");

    const CliResult result = RunCli("diff " + a + " " + b);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string blockB = "  block B: action 3, mode 4 (the days of the mask: Mo We Fr): Mo %s/14 Tu - We 7:00/14 "
                               "Th - Fr 7:00/14 Sa - Su -";
    // Puts Monday's time in place of %s, so the - and + lines differ only there.
    const auto withTime = [&blockB](const char* time) {
        std::string line = blockB;
        return line.replace(line.find("%s"), 2, time);
    };
    // The unchanged slot line comes before its changes as context, with a two-space prefix; the
    // new name shows both in the changed name line and in group 1's heading.
    ExpectLines(result.output, {
        // the slot's line as context, then the line that changed
        "  slot 1: K\xC3\xBC" "che, type Jalousieaktor, address 41 1A 01, channel 1, device record 0, "
        "option H on",
        "- " + withTime("6:30"),
        "+ " + withTime("7:00"),
        "-   name 12: Wohnen",
        "+   name 12: Garten",
        "+   group 1 \"Garten\": option A on, option B off",
    });
    // Unchanged lines stay out, also those of the changed slot and group.
    EXPECT_EQ(result.output.find("block A:"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("group 2"), std::string::npos) << result.output;
    // Naming one file, or a second file that does not exist, gives exit 2, unlike info, which
    // gives 1 for a missing file.
    EXPECT_EQ(RunCli("diff " + a).exitCode, 2);
    EXPECT_EQ(RunCli("diff " + a + " " + ShellQuote(Path("none.hex"))).exitCode, 2);
}

struct FailureCase {
    const char* name;
    std::string arguments; // {in} and {out} stand for files of the scratch folder
    int exitCode;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImageCommandFailureTest : public ImageCommandsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImageCommandFailureTest, ExitsWithItsStatus)
{
    std::string bad = RevisionOneFile();
    bad[20] = bad[20] == '0' ? '1' : '0'; // a data digit of the first record: wrong checksum
    Write("bad.hex", bad);
    Write("good.hex", RevisionOneFile());
    std::string arguments = GetParam().arguments;
    for (const auto& [key, name] : {std::pair{"{bad}", "bad.hex"}, std::pair{"{good}", "good.hex"},
                                    std::pair{"{none}", "none.hex"}, std::pair{"{nofolder}", "no/out.hex"}}) {
        // Every occurrence of each key is replaced by the quoted scratch path; text without a key,
        // such as notes.txt, stays relative to the working directory.
        for (std::size_t at = arguments.find(key); at != std::string::npos; at = arguments.find(key))
            arguments.replace(at, std::string(key).size(), ShellQuote(Path(name)));
    }
    const CliResult result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output;
    // No failing command may create the missing folder no for its output.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "no"));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ImageCommandFailureTest,
    ::testing::Values(FailureCase{"InfoOfMissingFile", "info {none}", 1},
                      FailureCase{"InfoOfBadFile", "info {bad}", 1},
                      FailureCase{"DumpOfBadFile", "dump {bad}", 1},
                      FailureCase{"PortOfBadFile", "port {bad} {good}", 1},
                      FailureCase{"PortIntoMissingFolder", "port {good} {nofolder}", 1},
                      FailureCase{"PortWithoutOutput", "port {good}", 2},
                      FailureCase{"InfoOfUnknownKind", "info notes.txt", 2},
                      FailureCase{"DumpWithoutFile", "dump", 2}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace
} // namespace quillon::test
