/*
 * Checks hex image loading two ways. ForeignFormTest saves the current image, rewrites the saved
 * lines or the image snapshot into another accepted form, and expects LoadHex to rebuild the same
 * bytes in both the read and the current image. BadFileTest first sets up a manager that holds a
 * loaded file, later edits and known sensor bytes. It then feeds broken variants of the saved
 * lines to LoadHex and LoadSensorHex and compares every image and flag word against snapshots
 * taken before. Each case is a named generator in a table, and its name becomes the test name
 * suffix.
 */
#include "CSpeicherManager.h"

#include "ImageTestSupport.h"
#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <random>

namespace quillon {
namespace {

using test::Bytes;
using test::JoinLines;
using test::RecordLine;
using test::Snapshot;
using test::SplitLines;

// One accepted variant of the own file: make gets the image snapshot and the saved file's lines
// and returns the whole text to load.
struct ForeignForm {
    const char* name;
    std::function<std::string(const Bytes& image, const std::vector<std::string>& ourLines)> make;
};

// gtest uses this overload to print the parameter in failure output, so only the name is shown
// instead of the generator object.
void PrintTo(const ForeignForm& form, std::ostream* out)
{
    *out << form.name;
}

// Drops the saved file's first and last lines, the last being the end record, which callers append
// again after rearranging the rest; the input needs at least two lines.
std::vector<std::string> DataLines(const std::vector<std::string>& ourLines)
{
    return {ourLines.begin() + 1, ourLines.end() - 1};
}

// Each generator uses either the image or the saved lines and ignores the other argument.
std::vector<ForeignForm> ForeignForms()
{
    return {
        {"LowerCase",
         [](const Bytes&, const std::vector<std::string>& lines) {
             std::string text = JoinLines(lines, "\r\n");
             // Passing each char as unsigned char keeps std::tolower defined for every byte; hex
             // digits A to F become a to f.
             std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
             return text;
         }},
        {"LineFeedOnly", [](const Bytes&, const std::vector<std::string>& lines) { return JoinLines(lines, "\n"); }},
        {"ThirtyTwoByteRecords", [](const Bytes& image, const auto&) { return test::ImageFileText(image, 32, "\r\n"); }},
        {"OddLengthRecords", [](const Bytes& image, const auto&) { return test::ImageFileText(image, 45, "\n"); }},
        {"TwoHundredByteRecords", [](const Bytes& image, const auto&) { return test::ImageFileText(image, 200, "\n"); }},
        {"LinearAddressRecordOfZero",
         [](const Bytes& image, const auto&) { return ":020000040000FA\n" + test::ImageFileText(image, 16, "\n"); }},
        {"StartAddressRecords",
         [](const Bytes& image, const auto&) {
             // Start segment (type 3) and start linear (type 5) address records placed ahead of
             // the data, which the load must pass over without changing any byte.
             return RecordLine(0, 3, {0, 0, 0, 0}) + "\n" + RecordLine(0, 5, {0, 0, 1, 0}) + "\n" +
                    test::ImageFileText(image, 16, "\n");
         }},
        {"ShuffledRecords",
         [](const Bytes&, const std::vector<std::string>& lines) {
             std::vector<std::string> data = DataLines(lines);
             // A fixed seed gives the same order on every run, so a failing order can be
             // reproduced.
             std::shuffle(data.begin(), data.end(), std::mt19937(7));
             // The end record goes back at the very end; the saved file's first line is not put
             // back.
             data.push_back(lines.back());
             return JoinLines(data, "\r\n");
         }},
        {"RevisionRecordLast",
         [](const Bytes&, const std::vector<std::string>& lines) {
             std::vector<std::string> data = DataLines(lines);
             // Moves the record at address 0, which holds byte 3 where these tests keep the
             // revision, behind all other data records.
             std::rotate(data.begin(), data.begin() + 1, data.end());
             data.push_back(lines.back());
             return JoinLines(data, "\n");
         }},
        {"CommentsAndNoFinalLineEnd",
         [](const Bytes&, const std::vector<std::string>& lines) {
             std::string text;
             for (const std::string& line : lines)
                 text += (text.empty() ? "" : "\r\n") + line + "//checked";
             return text;
         }},
    };
}

// Image-file fixture parameterized by a ForeignForm; manager_, SaveCurrent, Contents and
// WriteScratch come from test::ImageFileTest.
class ForeignFormTest : public test::ImageFileTest, public ::testing::WithParamInterface<ForeignForm> {};

TEST_P(ForeignFormTest, LoadsAsTheOwnFile)
{
    // Edits first so the saved image differs from the template the current image is rebuilt from
    // below.
    EditPortedItems(2);
    const Bytes image = Snapshot(manager_.currentImage());
    SaveCurrent("own.hex");
    const std::vector<std::string> ourLines = SplitLines(Contents("own.hex"));
    // Resets the current image from the template, so a match with the snapshot afterwards can come
    // only from the loaded file.
    ASSERT_EQ(manager_.RebuildCurrentFromTemplate(), kOk);

    const std::string path = WriteScratch("foreign.hex", GetParam().make(image, ourLines));
    // The load is expected to fill both the read image and the current image, so both are compared
    // with the snapshot.
    ASSERT_EQ(manager_.LoadHex(path, nullptr), kOk);
    EXPECT_EQ(Snapshot(manager_.readImage()), image);
    EXPECT_EQ(Snapshot(manager_.currentImage()), image);
}

// The lambda makes each case's name the test name suffix, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Forms, ForeignFormTest, ::testing::ValuesIn(ForeignForms()),
                         [](const ::testing::TestParamInfo<ForeignForm>& info) { return info.param.name; });

// Every broken file fails and leaves the manager as it was: the images the screens and jobs
// work with must survive a bad file.
struct BadFile {
    const char* name;
    // Unlike ForeignForm, the lines arrive by value, so a generator can edit them in place.
    std::function<std::string(const Bytes& image, std::vector<std::string> lines)> make;
    // Sensor files need neither a revision nor a record at address 0.
    bool sensorFails = true;
};

void PrintTo(const BadFile& file, std::ostream* out)
{
    *out << file.name;
}

// Returns a copy of lines with line inserted before index at; at must not exceed the line count.
std::vector<std::string> Inserted(std::vector<std::string> lines, std::size_t at, std::string line)
{
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return lines;
}

// Byte 3 is where these tests store the revision.
Bytes WithRevision(Bytes image, uint8_t revision)
{
    image[3] = revision;
    return image;
}

// sensorFails is false for the three cases that break only the record at address 0 or the revision
// byte.
std::vector<BadFile> BadFiles()
{
    return {
        {"FirstRecordAtAddress0010",
         [](const Bytes&, std::vector<std::string> lines) {
             lines.erase(lines.begin() + 1);
             return JoinLines(lines, "\r\n");
         },
         false},
        {"WrongChecksum",
         [](const Bytes&, std::vector<std::string> lines) {
             lines[2000].back() = lines[2000].back() == '0' ? '1' : '0';
             return JoinLines(lines, "\r\n");
         }},
        {"WrongChecksumInFirstRecord",
         [](const Bytes&, std::vector<std::string> lines) {
             // Index 12 is the low digit of the second data byte, after the colon and the two
             // count, four address and two type digits, so the stored checksum no longer matches.
             lines[1][12] = lines[1][12] == '0' ? '1' : '0';
             return JoinLines(lines, "\r\n");
         }},
        {"MissingEndRecord",
         [](const Bytes&, std::vector<std::string> lines) {
             lines.pop_back();
             return JoinLines(lines, "\r\n");
         }},
        {"EndRecordOfOtherForm",
         [](const Bytes&, std::vector<std::string> lines) {
             // Count 0, type 1 and a valid checksum, but address 0x0001, so it is not taken as the
             // end record.
             lines.back() = ":00000101FE";
             return JoinLines(lines, "\r\n");
         }},
        {"UnknownRecordType",
         [](const Bytes&, std::vector<std::string> lines) {
             // A type 6 record, a type the reader refuses.
             return JoinLines(Inserted(std::move(lines), 100, RecordLine(0, 6, {})), "\r\n");
         }},
        {"LinearAddressBeyond64K",
         [](const Bytes&, std::vector<std::string> lines) {
             // Upper linear address 0x0001 would place the following data at 0x10000 and above.
             return JoinLines(Inserted(std::move(lines), 100, ":020000040001F9"), "\r\n");
         }},
        {"SegmentAddressNotZero",
         [](const Bytes&, std::vector<std::string> lines) {
             // A segment address record whose base is 0x1000 instead of zero.
             return JoinLines(Inserted(std::move(lines), 100, RecordLine(0, 2, {0x10, 0x00})), "\r\n");
         }},
        {"RecordOfMoreThanTwoHundredBytes",
         [](const Bytes&, std::vector<std::string> lines) {
             // 201 data bytes, one more than the longest record ParseHexLine accepts.
             return JoinLines(Inserted(std::move(lines), 100, RecordLine(0x0100, 0, Bytes(201, 0x5A))), "\r\n");
         }},
        {"EmptyLine",
         [](const Bytes&, std::vector<std::string> lines) {
             return JoinLines(Inserted(std::move(lines), 100, ""), "\r\n");
         }},
        {"RevisionWithoutClass",
         [](const Bytes& image, std::vector<std::string>) {
             // Rebuilds the file from the image with byte 3 set to 7, a revision the round-trip
             // and porting tests never load (they use 1 to 6 and 10 to 14).
             return test::ImageFileText(WithRevision(image, 7), 16, "\r\n");
         },
         false},
        {"RevisionZero",
         [](const Bytes& image, std::vector<std::string>) {
             return test::ImageFileText(WithRevision(image, 0), 16, "\r\n");
         },
         false},
        {"EmptyFile", [](const Bytes&, std::vector<std::string>) { return std::string(); }},
    };
}

class BadFileTest : public test::ImageFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, FailsAndChangesNothing)
{
    // A manager that already holds a loaded file (read image) and edits made after it.
    EditPortedItems(3);
    // SaveCurrent returns the path of the saved file, which is loaded next.
    const std::string good = SaveCurrent("good.hex");
    // After this load the read image holds the good file, so a failing load must also leave an
    // existing read image alone.
    ASSERT_EQ(manager_.LoadHex(good, nullptr), kOk);
    const std::vector<std::string> goodLines = SplitLines(Contents("good.hex"));
    const Bytes goodImage = Snapshot(manager_.currentImage());
    // A second edit makes the current image differ from the read image.
    EditPortedItems(4);
    // Writes 64 known bytes at 0x100 of the sensor image, so any write by a failing sensor load
    // would show.
    ASSERT_EQ(manager_.sensorImage()->Write(goodImage.data(), 0x100, 64), kOk);

    const Bytes current = Snapshot(manager_.currentImage());
    const Bytes read = Snapshot(manager_.readImage());
    const Bytes sensor = Snapshot(manager_.sensorImage());
    const Bytes templ = Snapshot(manager_.templateImage());
    const uint32_t flags = manager_.flags();

    // Generators receive the image as it was loaded and the lines as saved, both from before the
    // second edit.
    const std::string bad = WriteScratch("bad.hex", GetParam().make(goodImage, goodLines));
    // The status must be exactly kFailed, not just any failure.
    EXPECT_EQ(manager_.LoadHex(bad, nullptr), kFailed);
    EXPECT_EQ(Snapshot(manager_.currentImage()), current);
    EXPECT_EQ(Snapshot(manager_.readImage()), read);
    EXPECT_EQ(Snapshot(manager_.sensorImage()), sensor);
    EXPECT_EQ(Snapshot(manager_.templateImage()), templ);
    EXPECT_EQ(manager_.flags(), flags);

    // The sensor load shares the record reader and must keep its image too.
    const uint32_t sensorFlags = manager_.sensorFlags();
    const int status = manager_.LoadSensorHex(bad, nullptr);
    // The match is checked in both directions: the sensor load must refuse every case marked true
    // and accept the three marked false.
    EXPECT_EQ(Failed(status), GetParam().sensorFails);
    // Images are compared only after a failure, since a successful sensor load may change the
    // sensor image.
    if (Failed(status)) {
        EXPECT_EQ(Snapshot(manager_.sensorImage()), sensor);
        EXPECT_EQ(manager_.sensorFlags(), sensorFlags);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(BadFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

} // namespace
} // namespace quillon
