/*
 * Tests saving and loading Intel HEX files of the central unit image and the sensor image through
 * CSpeicherManager, using the fixture's scratch folder and recording sink. A saved file holds an
 * address record, 4096 sixteen-byte data records and an end record, each line ending in CR LF.
 * Loading it gives back the same bytes, and saving again gives the same file. Failed loads and
 * saves return kFailed with a box and leave the image and the files on disk as they were. Sensor
 * files load at any address without the revision check.
 */
#include "CSpeicherManager.h"

#include "ImageTestSupport.h"
#include "Paths.h"
#include "Progress.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

namespace quillon {
namespace {

using test::Bytes;
using test::RecordingProgress;
using test::JoinLines;
using test::RecordLine;
using test::Snapshot;
using test::SplitLines;

using HexFilesTest = test::ImageFileTest;

TEST_F(HexFilesTest, SavedFileHasItsFramingAndExactRecords)
{
    // Offset 3 holds 0x0E, the byte other tests set to the program revision, so the saved image is
    // of the expected revision.
    const Bytes head{0x01, 0x02, 0x25, 0x0E, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x41, 0x0F};
    ASSERT_EQ(manager_.currentImage()->Write(head.data(), 0, 16), kOk);
    RecordingProgress progress;
    ASSERT_EQ(manager_.SaveHex(ScratchFile("image.hex"), &progress), kOk);

    const std::string text = Contents("image.hex");
    const std::vector<std::string> lines = SplitLines(text);
    // 65536 bytes in 16-byte records make 4096 data lines, plus the address line and the end line.
    ASSERT_EQ(lines.size(), 4098u);
    // The address record has length 02, type 02 and address 0000; its checksum is 0x100 - (0x02 +
    // 0x02) = 0xFC.
    EXPECT_EQ(lines[0], ":020000020000FC");
    // The checksum is the two's complement of the byte sum: 0x10 plus the data bytes sums to 0xF5,
    // and 0x100 - 0xF5 = 0x0B.
    EXPECT_EQ(lines[1], ":100000000102250E05060708090A0B0C0D0E410F0B");
    EXPECT_EQ(lines[4097], ":00000001FF");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4098);
    EXPECT_EQ(JoinLines(lines, "\r\n"), text); // every line ends in CR LF
    for (std::size_t k = 1; k <= 4096; ++k) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, ":10%04X00", static_cast<unsigned>((k - 1) * 16));
        ASSERT_EQ(lines[k].substr(0, 9), prefix) << "line " << k;
        // One colon plus 21 bytes in hex (length, two address bytes, type, 16 data bytes,
        // checksum) gives 43 characters.
        ASSERT_EQ(lines[k].size(), 43u) << "line " << k;
        ASSERT_TRUE(std::none_of(lines[k].begin(), lines[k].end(), [](char c) { return std::islower(c); }));
    }
    // Progress is set to 0..100, starts at 0, ends at 100 and never goes back.
    EXPECT_EQ(progress.range, std::make_pair(0, 100));
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(progress.positions.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
}

TEST_F(HexFilesTest, SaveLoadSaveGivesTheSameImageAndTheSameFile)
{
    EditPortedItems(1);
    const Bytes before = Snapshot(manager_.currentImage());
    const std::string first = SaveCurrent("first.hex");
    // The flag is cleared first so the assertion below shows that LoadHex sets it.
    manager_.ClearFlags(CSpeicherManager::kCentralDesignLoaded);

    RecordingProgress progress;
    ASSERT_EQ(manager_.LoadHex(first, &progress), kOk);
    EXPECT_EQ(Snapshot(manager_.currentImage()), before);
    EXPECT_EQ(Snapshot(manager_.readImage()), before); // the file as it is, before porting
    EXPECT_TRUE(manager_.flags() & CSpeicherManager::kCentralDesignLoaded);
    EXPECT_EQ(progress.positions.back(), 100);

    SaveCurrent("second.hex");
    EXPECT_EQ(Contents("first.hex"), Contents("second.hex"));
    EXPECT_TRUE(sink_.Texts().empty());
}

// Files of other writers: other letter case, line ends and record lengths, address records of

TEST_F(HexFilesTest, MissingFileFailsWithItsBox)
{
    const Bytes current = Snapshot(manager_.currentImage());
    // Neither loader touches the current image when the file cannot be opened, and both boxes
    // carry the same text.
    EXPECT_EQ(manager_.LoadHex(ScratchFile("none.hex"), nullptr), kFailed);
    EXPECT_EQ(manager_.LoadSensorHex(ScratchFile("none.uwshex"), nullptr), kFailed);
    EXPECT_EQ(Snapshot(manager_.currentImage()), current);
    const std::vector<Message> boxes = sink_.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    for (const Message& box : boxes) {
        EXPECT_EQ(box.text, Cp1252("Konnte Datei nicht zum lesen öffnen"));
        EXPECT_EQ(box.caption, "Fehler...");
        EXPECT_EQ(box.icon, MessageIcon::Error);
    }
}

TEST_F(HexFilesTest, PortedImageOfAnotherRevisionIsRefusedWithCode1003)
{
    const std::string path = SaveCurrent("image.hex");
    const uint8_t wrong = 13; // a template that is not of the program's revision
    // Offset 3 of the template takes the wrong revision, so porting the loaded file is refused.
    ASSERT_EQ(manager_.templateImage()->Write(&wrong, 3, 1), kOk);
    const Bytes current = Snapshot(manager_.currentImage());

    EXPECT_EQ(manager_.LoadHex(path, nullptr), kFailed);
    EXPECT_EQ(Snapshot(manager_.currentImage()), current);
    // After the refusal no read image is kept either.
    EXPECT_FALSE(manager_.HasReadImage());
    const std::vector<Message> boxes = sink_.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.starts_with(Cp1252("Zu schreibende Version ungültig.")));
    EXPECT_TRUE(boxes[0].text.ends_with("Code: 1003"));
    EXPECT_EQ(boxes[0].caption, "Fehler...");
    // This refusal box has no icon, unlike the open failures, which use the error icon.
    EXPECT_EQ(boxes[0].icon, MessageIcon::None);
    EXPECT_EQ(boxes[0].topmost, Topmost::Yes);
}

// A save that cannot complete leaves what was on disk as it was.
struct FailedSave {
    const char* name;
    const char* target;
    // Runs before the save to shape the folder so the target cannot be written.
    std::function<void(const test::ScratchFolder&)> prepare;
};

// Lets gtest print a case by its name instead of dumping the std::function.
void PrintTo(const FailedSave& save, std::ostream* out)
{
    *out << save.name;
}

class FailedSaveTest : public HexFilesTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, FailsAndKeepsWhatWasThere)
{
    folder_.Write("old.hex", "old contents");
    GetParam().prepare(folder_);
    std::vector<std::filesystem::path> before;
    // The folder is listed recursively before and after, so any new or leftover file shows up.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path()))
        before.push_back(entry.path());

    EXPECT_EQ(manager_.SaveHex(ScratchFile(GetParam().target), nullptr), kFailed);
    EXPECT_EQ(manager_.SaveSensorHex(ScratchFile(GetParam().target), nullptr), kFailed);

    std::vector<std::filesystem::path> after;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path()))
        after.push_back(entry.path());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before); // no new file, no temporary left behind
    EXPECT_EQ(Contents("old.hex"), "old contents");
    const std::vector<Message> boxes = sink_.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, Cp1252("Konnte Datei nicht zum schreiben öffnen"));
    EXPECT_EQ(boxes[1].text, Cp1252("UWS Konnte Datei nicht zum schreiben öffnen"));
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedSaveTest,
    ::testing::Values(FailedSave{"TargetIsAFolder", "folder.hex",
                                 [](const test::ScratchFolder& f) { f.Write("folder.hex/keep.txt", "keep"); }},
                      FailedSave{"FolderIsMissing", "missing\\image.hex", [](const test::ScratchFolder&) {}}),
    [](const ::testing::TestParamInfo<FailedSave>& info) { return info.param.name; });

TEST_F(HexFilesTest, SaveWithoutImageKeepsTheOldFile)
{
    folder_.Write("old.hex", "old contents");
    // With both images deleted, each save fails before opening the target.
    manager_.DeleteCurrentImage();
    manager_.DeleteSensorImage();
    EXPECT_EQ(manager_.SaveHex(ScratchFile("old.hex"), nullptr), kFailed);
    EXPECT_EQ(manager_.SaveSensorHex(ScratchFile("old.hex"), nullptr), kFailed);
    EXPECT_EQ(Contents("old.hex"), "old contents");
    const std::vector<Message> boxes = sink_.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Speicher invalid.");
    EXPECT_EQ(boxes[1].text, "UWS Speicher invalid.");
    for (const Message& box : boxes) {
        EXPECT_EQ(box.caption, "Fehler...");
        EXPECT_EQ(box.icon, MessageIcon::None);
        EXPECT_EQ(box.topmost, Topmost::Yes);
    }
}

TEST_F(HexFilesTest, SaveReplacesAnExistingFileWhole)
{
    // Half a million bytes is larger than the saved file, so any leftover 'x' would show the old
    // file was not fully replaced.
    folder_.Write("image.hex", std::string(500000, 'x')); // longer than the new file
    SaveCurrent("image.hex");
    const std::string text = Contents("image.hex");
    EXPECT_EQ(SplitLines(text).size(), 4098u);
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(HexFilesTest, SensorFileLoadsAtAnyAddressWithoutRevision)
{
    const Bytes data = test::RandomBytes(9, 16);
    // Records are 16 bytes at 0x8000, 8 bytes at 0xFFFC, 4 bytes at 0x20, then 2 bytes at 0x20
    // again, so the last record overwrites the earlier one.
    const std::string path = WriteScratch(
        "sensor.uwshex", RecordLine(0x8000, 0, data) + "\n" + RecordLine(0xFFFC, 0, {1, 2, 3, 4, 5, 6, 7, 8}) + "\n" +
                             RecordLine(0x0020, 0, {0x11, 0x22, 0x33, 0x44}) + "\n" +
                             RecordLine(0x0020, 0, {0xAA, 0xBB}) + "\n:00000001FF\n");
    manager_.ClearSensorFlags(CSpeicherManager::kSensorDesignLoaded);
    RecordingProgress progress;
    ASSERT_EQ(manager_.LoadSensorHex(path, &progress), kOk);

    Bytes expected(CSpeicherUWS::kSize, 0);
    std::copy(data.begin(), data.end(), expected.begin() + 0x8000);
    const Bytes tail{1, 2, 3, 4}; // cut at the end of memory
    std::copy(tail.begin(), tail.end(), expected.begin() + 0xFFFC);
    const Bytes padded{0xAA, 0xBB, 0x00, 0x00}; // a two-byte record writes four bytes
    std::copy(padded.begin(), padded.end(), expected.begin() + 0x0020);
    EXPECT_EQ(Snapshot(manager_.sensorImage()), expected);
    EXPECT_TRUE(manager_.sensorFlags() & CSpeicherManager::kSensorDesignLoaded);
    EXPECT_EQ(progress.positions.back(), 100);
}

TEST_F(HexFilesTest, SensorImageRoundTripsThroughItsFile)
{
    const Bytes image = test::RandomBytes(11, CSpeicherUWS::kSize);
    ASSERT_EQ(manager_.sensorImage()->Write(image.data(), 0, CSpeicherUWS::kSize), kOk);
    const std::string path = ScratchFile("sensor.uwshex");
    ASSERT_EQ(manager_.SaveSensorHex(path, nullptr), kOk);
    EXPECT_EQ(SplitLines(Contents("sensor.uwshex")).size(), 4098u);

    // A fresh manager proves the file alone carries the whole image.
    CSpeicherManager other;
    ASSERT_EQ(other.LoadSensorHex(path, nullptr), kOk);
    EXPECT_EQ(Snapshot(other.sensorImage()), image);
}

} // namespace
} // namespace quillon
