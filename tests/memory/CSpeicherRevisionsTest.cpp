/*
 * Checks how the image classes made by CreateSpeicher differ between design revisions 1 to 14, and
 * how data read from an older image reaches a revision-14 image. RevisionTest takes one row of
 * kRevisions per revision and computes raw offsets from that row's addresses and sizes, poking and
 * peeking through test::ImageAccess. NotAllowedTest captures the "Not allowed function" boxes
 * through a scoped recording sink. The OldTimesTest family pairs an image of an old revision with
 * a revision-14 target, so that each converted getter result can be written into the target as
 * porting would.
 */
#include "CSpeicher.h"
#include "ImageTestSupport.h"
#include "RecordingMessageSink.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// What differs between design revisions, and how old encodings reach a revision-14 image.
namespace quillon {
namespace {

using test::Bytes;

// One layout per revision: which header bytes exist, which group-week slot works, and the base
// addresses and counts the tests derive offsets from; textEntries is the stride, in 32-byte texts,
// from one language to the next.
struct RevisionCase {
    int revision;
    bool hasFirmwareProgram;
    bool hasFirmwareBuild;
    bool oldGroupWeeks; // BCD times, raw bytes through GetGroupBlockOld
    uint32_t timeEntry; // bytes per device time entry
    uint32_t timeA;
    uint32_t timeB;
    uint32_t groupRecords;
    uint32_t deviceWords;
    uint32_t textBase;
    int textEntries;
    int names;
    int contrastMin;
    int contrastMax;
};

const std::vector<RevisionCase> kRevisions{
    {1, false, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 206, 80, 0, 7},
    {2, false, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7E80, 186, 60, 1, 8},
    {3, false, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7E80, 186, 60, 1, 8},
    {4, true, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186, 60, 1, 8},
    {5, true, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186, 60, 1, 8},
    {6, true, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186, 60, 1, 8},
    {10, true, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186, 60, 1, 8},
    {11, true, false, true, 4, 0x0680, 0x0800, 0x0980, 0x0B80, 0x7EC0, 186, 60, 1, 8},
    {12, true, false, true, 16, 0x0680, 0x0BC0, 0x1100, 0x1300, 0x7D80, 188, 60, 1, 8},
    {13, true, true, false, 16, 0x0680, 0x0BC0, 0x1100, 0x1300, 0x7D80, 188, 60, 1, 8},
    {14, true, true, false, 16, 0x0680, 0x0BC0, 0x1100, 0x1300, 0x7D80, 188, 60, 1, 8},
};

std::string RevisionName(const ::testing::TestParamInfo<RevisionCase>& info)
{
    return "Rev" + std::to_string(info.param.revision);
}

// Builds the exact box text for a code, so message checks compare whole strings.
std::string NotAllowedText(int code)
{
    return "Not allowed function.\nError " + std::to_string(code) + "\nSystem will be unstable.";
}

class RevisionTest : public ::testing::TestWithParam<RevisionCase>, public test::ImageAccess {
protected:
    void SetUp() override { CreateImage(GetParam().revision); }
};

TEST_P(RevisionTest, VersionOnlyWhenByte3MatchesTheClass)
{
    const int revision = GetParam().revision;
    // The list holds every implemented revision plus 0, so each class must answer its own number
    // and 0 for every other byte, never another revision's number.
    for (const int byte3 : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 0}) {
        Poke(3, Bytes{static_cast<uint8_t>(byte3)});
        EXPECT_EQ(image_->GetVersion(), byte3 == revision ? revision : 0) << byte3;
    }
}

TEST_P(RevisionTest, HeaderBytesExistOnlyWhereTheRevisionHasThem)
{
    const RevisionCase& c = GetParam();
    // Bytes 2 and 14 are poked first; a revision without the byte reports 0, and its setter leaves
    // the byte at 0.
    Poke(2, Bytes{0x25});
    Poke(14, Bytes{0x41});
    EXPECT_EQ(image_->GetFirmwareProgram(), c.hasFirmwareProgram ? 0x25 : 0);
    EXPECT_EQ(image_->GetFirmwareBuild(), c.hasFirmwareBuild ? 0x41 : 0);
    image_->SetFirmwareProgram(0x30);
    image_->SetFirmwareBuild(0x31);
    EXPECT_EQ(Peek(2, 1), Bytes{static_cast<uint8_t>(c.hasFirmwareProgram ? 0x30 : 0)});
    EXPECT_EQ(Peek(14, 1), Bytes{static_cast<uint8_t>(c.hasFirmwareBuild ? 0x31 : 0)});
}

TEST_P(RevisionTest, CountsAreThoseOfRevision14ExceptNames)
{
    // These counts are equal in every row; only GetNameCount follows the revision, 80 for revision
    // 1 and 60 for the rest.
    EXPECT_EQ(image_->GetDeviceCount(), 81);
    EXPECT_EQ(image_->GetDeviceCountA(), 81);
    EXPECT_EQ(image_->GetDeviceCountB(), 81);
    EXPECT_EQ(image_->GetDeviceWordCount(), 81);
    EXPECT_EQ(image_->GetGroupCount(), 9);
    EXPECT_EQ(image_->GetGroupRecordCount(), 9);
    EXPECT_EQ(image_->GetLanguageCount(), 5);
    EXPECT_EQ(image_->GetNameCount(), GetParam().names);
    EXPECT_EQ(image_->GetNameCount2(), 54);
}

TEST_P(RevisionTest, RecordsLieAtTheRevisionsPlaces)
{
    const RevisionCase& c = GetParam();
    const Bytes record{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Group records lie 16 bytes apart, so record 8 starts at groupRecords + 128, for revision 14
    // at 0x1180. The typed record reads offsets 8 and 9 little-endian as word (0x0A09) and offset
    // 10 as flags.
    Poke(c.groupRecords + 16 * 8, record);
    EXPECT_EQ(image_->GetGroupRecordHex(8), "0102030405060708090A0B");
    GroupRecord typed;
    ASSERT_EQ(image_->GetGroupRecord(8, &typed), kOk);
    EXPECT_EQ(typed.word, 0x0A09);
    EXPECT_EQ(typed.flags, 11);

    // The hex setter stores the bytes in text order, while GetDeviceWord reads them little-endian,
    // hence 0x44332211.
    image_->SetDeviceWordHex(80, "11223344");
    EXPECT_EQ(Peek(c.deviceWords + 4 * 80, 4), (Bytes{0x11, 0x22, 0x33, 0x44}));
    uint32_t word = 0;
    ASSERT_EQ(image_->GetDeviceWord(80, &word), kOk);
    EXPECT_EQ(word, 0x44332211u);

    // Device records and the single settings never moved.
    image_->SetDeviceHex(80, "A1A2A3A4A5A6A7");
    EXPECT_EQ(Peek(0x40 + 7 * 80, 7), (Bytes{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));
    image_->SetSettingsHex("0102030405");
    EXPECT_EQ(Peek(7, 5), (Bytes{1, 2, 3, 4, 5}));
}

TEST_P(RevisionTest, TextsLieAtTheRevisionsPlacesUpToItsNameCount)
{
    const RevisionCase& c = GetParam();
    const int lastName = c.names - 1;
    // A text lies at textBase + 32 * (textEntries * language + name). For revision 14, language 4
    // and name 59 give 0x7D80 + 32 * 811 = 0xE2E0; the third peeked byte shows the rest of the
    // entry is zero.
    image_->SetTextHex(4, lastName, "4142");
    EXPECT_EQ(Peek(c.textBase + 32 * (c.textEntries * 4 + lastName), 3), (Bytes{0x41, 0x42, 0}));
    EXPECT_EQ(image_->GetText(4, lastName), "AB");
    image_->SetText(1, 0, "Erster");
    EXPECT_EQ(Peek(c.textBase + 32 * c.textEntries, 6), (Bytes{'E', 'r', 's', 't', 'e', 'r'}));

    // A name index equal to the count is just past the last name: both setters must leave every
    // byte as it was, and the hex getter must give an empty string.
    const Bytes before = Snapshot();
    image_->SetText(4, c.names, "beyond");
    image_->SetTextHex(0, c.names, "4142");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(image_->GetTextHex(0, c.names).empty());
}

TEST_P(RevisionTest, Byte7AcceptsTheRevisionsRange)
{
    const RevisionCase& c = GetParam();
    // Both ends of the row's range must be stored: 0 to 7 for revision 1, 1 to 8 for the others.
    for (const int value : {c.contrastMin, c.contrastMax}) {
        image_->SetDisplayContrast(value);
        EXPECT_EQ(image_->GetDisplayContrast(), value);
    }
    // Byte 7 is preset to 4, valid in every revision, so a refused value shows as the 4 staying.
    Poke(7, Bytes{4});
    for (const int value : {c.contrastMin - 1, c.contrastMax + 1}) {
        image_->SetDisplayContrast(value);
        EXPECT_EQ(image_->GetDisplayContrast(), 4) << value;
    }
}

TEST_P(RevisionTest, TimeEntriesAreStoredRawAtTheRevisionsPlaces)
{
    const RevisionCase& c = GetParam();
    const std::string hex = "0102030405060708090A0B0C0D0E0F10";
    // A 0xEE marker sits in the first byte of entry 81, right after entry 80, to show that the
    // 16-byte text stores only timeEntry bytes; before revision 12 that is four, so bytes 05 to 10
    // of the text are dropped.
    Poke(c.timeA + c.timeEntry * 81, Bytes{0xEE});
    Poke(c.timeB + c.timeEntry * 81, Bytes{0xEE});
    image_->SetTimeBlockAHex(80, hex);
    image_->SetTimeBlockBHex(80, hex);
    Bytes expected;
    for (uint32_t k = 1; k <= c.timeEntry; ++k)
        expected.push_back(static_cast<uint8_t>(k));
    expected.push_back(0xEE);
    EXPECT_EQ(Peek(c.timeA + c.timeEntry * 80, c.timeEntry + 1), expected);
    EXPECT_EQ(Peek(c.timeB + c.timeEntry * 80, c.timeEntry + 1), expected);
}

TEST_P(RevisionTest, RawSlotsFollowTheRevisionsEncoding)
{
    const RevisionCase& c = GetParam();
    Bytes week(56);
    for (std::size_t k = 0; k < week.size(); ++k)
        week[k] = static_cast<uint8_t>(0x10 + k);
    // Group weeks lie 56 bytes apart from 0x280 in every revision. The old-block getter works only
    // on BCD revisions and the week getter only on the others; whichever succeeds fills out with
    // the raw bytes.
    Poke(0x280 + 56 * 8, week);
    Bytes out(56);
    EXPECT_EQ(image_->GetGroupBlockOld(8, out.data()), c.oldGroupWeeks ? kOk : kFailed);
    EXPECT_EQ(image_->GetGroupWeek(8, out.data()), c.oldGroupWeeks ? kFailed : kOk);
    EXPECT_EQ(out, week) << "whichever slot works gives the raw bytes";

    // Before revision 13 there are no time words: GetTimeBlock fails and SetTimeBlock writes
    // nothing.
    const bool timeWords = c.revision >= 13;
    Bytes block(16);
    EXPECT_EQ(image_->GetTimeBlock(0, block.data(), 0), timeWords ? kOk : kFailed);
    const Bytes before = Snapshot();
    image_->SetTimeBlock(0, Bytes(16, 0x55).data(), 0);
    EXPECT_EQ(Snapshot() != before, timeWords);
}

INSTANTIATE_TEST_SUITE_P(AllRevisions, RevisionTest, ::testing::ValuesIn(kRevisions), RevisionName);

// Codes of the "Not allowed function" box; 0 where the operation is allowed.
struct CodeCase {
    int revision;
    int setGroupBlockOld;
    int setGroupWeekHex;
    int setTimeBlockAHex;
    int setTimeBlockBHex;
    int getTimeWordsOld;
    int setTimeWordsOld;
};

class NotAllowedTest : public ::testing::TestWithParam<CodeCase> {
protected:
    RecordingMessageSink sink_;
    ScopedMessageSink scoped_{sink_};
};

TEST_P(NotAllowedTest, ShowsTheRevisionsCodeAndStillStores)
{
    const CodeCase& c = GetParam();
    const auto image = CreateSpeicher(c.revision);
    ASSERT_NE(image, nullptr);
    const Bytes raw(56, 0x21);
    Bytes buffer(16, 0x33);
    // A code of 0 must leave no message, any other exactly one error box with that code; clearing
    // the sink after each check lets the next call be judged alone.
    const auto expectMessage = [&](int code, const char* operation) {
        const auto messages = sink_.Messages();
        if (code == 0) {
            EXPECT_TRUE(messages.empty()) << operation;
        } else {
            ASSERT_EQ(messages.size(), 1u) << operation;
            EXPECT_EQ(messages[0].text, NotAllowedText(code)) << operation;
            EXPECT_EQ(messages[0].caption, "Error...");
            EXPECT_EQ(messages[0].icon, MessageIcon::Error);
            EXPECT_EQ(messages[0].topmost, Topmost::Yes);
        }
        sink_.Clear();
    };

    image->SetGroupBlockOld(1, raw.data());
    expectMessage(c.setGroupBlockOld, "SetGroupBlockOld");
    Bytes week(56);
    ASSERT_EQ(image->Read(week.data(), 0x280 + 56, 56), kOk);
    // The raw block reaches the image through the old slot only in revisions 1 to 12.
    EXPECT_EQ(week == raw, c.revision <= 12) << "old revisions store the raw block";

    image->SetGroupWeekHex(2, "ABCD");
    expectMessage(c.setGroupWeekHex, "SetGroupWeekHex");
    // Whatever box is shown, SetGroupWeekHex stores the first byte 0xAB in every revision.
    EXPECT_EQ(image->GetPointer(0x280 + 56 * 2, 2)[0], 0xAB);

    image->SetTimeBlockAHex(3, "CDEF");
    expectMessage(c.setTimeBlockAHex, "SetTimeBlockAHex");
    image->SetTimeBlockBHex(3, "CDEF");
    expectMessage(c.setTimeBlockBHex, "SetTimeBlockBHex");

    const int got = image->GetTimeWordsOld(0, buffer.data(), 0);
    expectMessage(c.getTimeWordsOld, "GetTimeWordsOld");
    // GetTimeWordsOld fails exactly when it shows its box, which per the table happens in
    // revisions 13 and 14.
    EXPECT_EQ(got, c.getTimeWordsOld != 0 ? kFailed : kOk);
    image->SetTimeWordsOld(0, buffer.data(), 0);
    expectMessage(c.setTimeWordsOld, "SetTimeWordsOld");
}

INSTANTIATE_TEST_SUITE_P(
    AllRevisions, NotAllowedTest,
    ::testing::Values(CodeCase{1, 65003, 65002, 65001, 0, 0, 0}, CodeCase{2, 65010, 65009, 65035, 65036, 0, 0},
                      CodeCase{3, 65012, 65011, 65037, 65038, 0, 0}, CodeCase{4, 65014, 65013, 65039, 65040, 0, 0},
                      CodeCase{5, 65016, 65015, 65041, 65042, 0, 0}, CodeCase{6, 65018, 65017, 65043, 65044, 0, 0},
                      CodeCase{10, 65005, 65004, 65031, 0, 0, 0}, CodeCase{11, 65007, 65006, 65031, 65032, 0, 0},
                      CodeCase{12, 65008, 65008, 65033, 65034, 0, 0}, CodeCase{13, 0, 0, 0, 0, 65020, 65021},
                      CodeCase{14, 0, 0, 0, 0, 65020, 65021}),
    [](const auto& info) { return "Rev" + std::to_string(info.param.revision); });

// Old images converted on reading and written into a revision-14 image, as porting does.
class OldTimesTest : public ::testing::TestWithParam<int> {
protected:
    // old_ is the image under test and target_ always revision 14; Poke writes only into old_.
    void SetUp() override
    {
        old_ = CreateSpeicher(GetParam());
        target_ = CreateSpeicher(14);
        ASSERT_NE(old_, nullptr);
        ASSERT_NE(target_, nullptr);
    }
    void Poke(uint32_t address, const Bytes& bytes) { ASSERT_EQ(old_->Write(bytes.data(), address, bytes.size()), kOk); }

    RecordingMessageSink sink_;
    ScopedMessageSink scoped_{sink_};
    std::unique_ptr<CSpeicher> old_;
    std::unique_ptr<CSpeicher> target_;
};

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += text;
    return out;
}

class OneTimeTest : public OldTimesTest {};

TEST_P(OneTimeTest, OneBcdTimeBecomesSevenTimeWords)
{
    // Before revision 12 a time entry is 4 bytes: BCD minutes, BCD hours and two extra bytes.
    // 07:30 is 450 minutes, 0x1C2; the words are little-endian, so "C2F1" is 0xF1C2, and block B
    // has 0xE above the minutes where block A has 0xF (23:59 = 1439 = 0x59F gives "9FE5"). The
    // extra bytes follow the seven words.
    Poke(0x0680 + 4 * 5, Bytes{0x30, 0x07, 0xAB, 0xCD});
    Poke(0x0800 + 4 * 5, Bytes{0x59, 0x23, 0x01, 0x02});
    EXPECT_EQ(old_->GetTimeBlockAHex(5), Repeat("C2F1", 7) + "ABCD");
    EXPECT_EQ(old_->GetTimeBlockBHex(5), Repeat("9FE5", 7) + "0102");

    target_->SetTimeBlockAHex(5, old_->GetTimeBlockAHex(5));
    Bytes block(16);
    ASSERT_EQ(target_->GetTimeBlock(5, block.data(), 0), kOk);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(block[2 * k] | block[2 * k + 1] << 8, 0xF1C2) << k;
    EXPECT_EQ(block[14], 0xAB);
    EXPECT_EQ(block[15], 0xCD);
}

TEST_P(OneTimeTest, RawTimeSlotSpreadsTheOldEntry)
{
    // The fifth byte, 0x77, belongs to the next entry and must not reach the block; the slot puts
    // the BCD time in bytes 0 and 1, the extra bytes in 14 and 15, zeros between.
    Poke(0x0680 + 4 * 2, Bytes{0x30, 0x07, 0xAB, 0xCD, 0x77});
    Bytes block(16, 0x99);
    ASSERT_EQ(old_->GetTimeWordsOld(2, block.data(), 0), kOk);
    EXPECT_EQ(block, (Bytes{0x30, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAB, 0xCD}));

    block = Bytes{0x45, 0x12, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0x03, 0x04};
    // Writing back takes only bytes 0, 1, 14 and 15; which 1 selects block B at 0x0800, and the
    // next entry's first byte stays 0.
    old_->SetTimeWordsOld(1, block.data(), 1);
    Bytes entry(5);
    ASSERT_EQ(old_->Read(entry.data(), 0x0800 + 4 * 1, 5), kOk);
    EXPECT_EQ(entry, (Bytes{0x45, 0x12, 0x03, 0x04, 0}));
    EXPECT_TRUE(sink_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Revisions1To11, OneTimeTest, ::testing::Values(1, 2, 3, 4, 5, 6, 10, 11));

class SevenTimesTest : public OldTimesTest {};

TEST_P(SevenTimesTest, SevenBcdTimesBecomeTimeWords)
{
    // 00:00, 01:01, 12:34, 23:59, 07:30, 10:05, 18:45 and two extra bytes
    const Bytes entry{0x00, 0x00, 0x01, 0x01, 0x34, 0x12, 0x59, 0x23, 0x30, 0x07, 0x05, 0x10, 0x45, 0x18, 0x5A, 0xA5};
    // Revision 12 entries hold seven BCD times and two extra bytes. 12:34 is 754 minutes = 0x2F2,
    // giving word 0xF2F2, "F2F2"; 23:59 = 0x59F gives "9FF5" in A and "9FE5" in B.
    Poke(0x0680 + 16 * 80, entry);
    Poke(0x0BC0 + 16 * 80, entry);
    EXPECT_EQ(old_->GetTimeBlockAHex(80), "00F03DF0F2F29FF5C2F15DF265F45AA5");
    EXPECT_EQ(old_->GetTimeBlockBHex(80), "00E03DE0F2E29FE5C2E15DE265E45AA5");

    Bytes raw(16);
    // In revision 12 the old raw slot gives and takes the 16 bytes unchanged.
    ASSERT_EQ(old_->GetTimeWordsOld(80, raw.data(), 1), kOk);
    EXPECT_EQ(raw, entry);
    const Bytes other(16, 0x42);
    old_->SetTimeWordsOld(79, other.data(), 0);
    ASSERT_EQ(old_->Read(raw.data(), 0x0680 + 16 * 79, 16), kOk);
    EXPECT_EQ(raw, other);
}

INSTANTIATE_TEST_SUITE_P(Revision12, SevenTimesTest, ::testing::Values(12));

class GroupWeekTest : public OldTimesTest {};

TEST_P(GroupWeekTest, BcdWeekTimesBecomeTimeWordsWithPairMarkers)
{
    // As the pokes show, times 1 and 2 of each day lie in offsets 0 to 27 and times 3 and 4 in 28
    // to 55, each as BCD minutes then hours.
    const uint32_t block = 0x0280 + 56 * 3;
    Poke(block + 0, Bytes{0x15, 0x06});  // day 0, time 1: 06:15
    Poke(block + 2, Bytes{0x45, 0x22});  // day 0, time 2: 22:45
    Poke(block + 52, Bytes{0x00, 0x12}); // day 6, time 3: 12:00
    Poke(block + 54, Bytes{0x30, 0x08}); // day 6, time 4: 08:30
    const std::string hex = old_->GetGroupWeekHex(3);
    ASSERT_EQ(hex.size(), 112u);
    const auto wordAt = [&](int offset) { return hex.substr(2 * offset, 4); };
    // Each word is the minute count, little-endian; the second and fourth time of a day also carry
    // 0x1000, even when empty. 22:45 is 1365 = 0x555, so 0x1555, "5515".
    EXPECT_EQ(wordAt(0), "7701");  // 375 = 0x177
    EXPECT_EQ(wordAt(2), "5515");  // 1365 = 0x555, marker 1
    EXPECT_EQ(wordAt(52), "D002"); // 720 = 0x2D0
    EXPECT_EQ(wordAt(54), "FE11"); // 510 = 0x1FE, marker 1
    EXPECT_EQ(wordAt(28), "0000"); // day 0, time 3 empty
    EXPECT_EQ(wordAt(30), "0010"); // day 0, time 4 empty, still marked

    target_->SetGroupWeekHex(3, hex);
    Bytes words(56);
    ASSERT_EQ(target_->GetGroupWeek(3, words.data()), kOk);
    EXPECT_EQ(words[2] | words[3] << 8, 0x1555);
}

INSTANTIATE_TEST_SUITE_P(Revisions1To12, GroupWeekTest, ::testing::Values(1, 2, 3, 4, 5, 6, 10, 11, 12));

class TimeWordsTest : public OldTimesTest {};

TEST_P(TimeWordsTest, TimeWordRevisionsGiveTheirBytesUnchanged)
{
    Bytes entry(16);
    for (std::size_t k = 0; k < entry.size(); ++k)
        entry[k] = static_cast<uint8_t>(0x30 + k);
    // The same 16 bytes go into time block A and group week 7; revisions 13 and 14 already hold
    // time words, so the hex getters must give the bytes as they are.
    Poke(0x0680 + 16 * 7, entry);
    Poke(0x0280 + 56 * 7, entry);
    EXPECT_EQ(old_->GetTimeBlockAHex(7), "303132333435363738393A3B3C3D3E3F");
    EXPECT_EQ(old_->GetGroupWeekHex(7).substr(0, 32), "303132333435363738393A3B3C3D3E3F");
}

INSTANTIATE_TEST_SUITE_P(Revisions13And14, TimeWordsTest, ::testing::Values(13, 14));

TEST(PortItemsTest, GroupFlagsConvertFromRevision13Only)
{
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    // The same record is ported from revision 13 and from 14; only the flag byte at offset 1 may
    // differ, 0x24 becoming 0x0F from revision 13.
    for (const auto& [revision, expected] : std::vector<std::pair<int, uint8_t>>{{13, 0x0F}, {14, 0x24}}) {
        const auto source = CreateSpeicher(revision);
        const auto target = CreateSpeicher(14);
        const Bytes record{0x10, 0x24, 1, 2, 3, 4, 5, 6, 7, 8, 0x24};
        ASSERT_EQ(source->Write(record.data(), 0x1100 + 16 * 2, record.size()), kOk);
        // The third argument is the revision the text came from; the flag conversion follows it,
        // not the target's own revision.
        target->SetGroupRecordHex(2, source->GetGroupRecordHex(2), revision);
        Bytes stored(11);
        ASSERT_EQ(target->Read(stored.data(), 0x1100 + 16 * 2, 11), kOk);
        Bytes wanted = record;
        wanted[1] = expected;
        EXPECT_EQ(stored, wanted) << "from revision " << revision;
    }
}

TEST(PortItemsTest, Revision14ItemsCopyUnchanged)
{
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    const auto source = CreateSpeicher(14);
    const auto target = CreateSpeicher(14);
    Bytes pattern(CSpeicher::kSize);
    for (std::size_t k = 0; k < pattern.size(); ++k)
        pattern[k] = static_cast<uint8_t>(k * 13 + (k >> 8));
    ASSERT_EQ(source->Write(pattern.data(), 0, CSpeicher::kSize), kOk);

    // Every item is copied through its hex getter and setter, as porting does.
    target->SetLocationHex(source->GetLocationHex());
    target->SetDisplayBrightnessHex(source->GetDisplayBrightnessHex());
    target->SetSettingsHex(source->GetSettingsHex());
    target->SetOwnAddressHex(source->GetOwnAddressHex());
    target->SetOptionFlagsHex(source->GetOptionFlagsHex());
    for (int i = 0; i < target->GetDeviceCount(); ++i) {
        target->SetDeviceHex(i, source->GetDeviceHex(i));
        target->SetTimeBlockAHex(i, source->GetTimeBlockAHex(i));
        target->SetTimeBlockBHex(i, source->GetTimeBlockBHex(i));
        target->SetDeviceWordHex(i, source->GetDeviceWordHex(i));
    }
    for (int g = 0; g < target->GetGroupCount(); ++g) {
        target->SetGroupWeekHex(g, source->GetGroupWeekHex(g));
        target->SetGroupRecordHex(g, source->GetGroupRecordHex(g), 14);
    }
    for (int l = 0; l < target->GetLanguageCount(); ++l)
        for (int n = 0; n < target->GetNameCount(); ++n)
            target->SetTextHex(l, n, source->GetTextHex(l, n));

    Bytes copied(CSpeicher::kSize);
    ASSERT_EQ(target->Read(copied.data(), 0, CSpeicher::kSize), kOk);
    const auto same = [&](uint32_t address, uint32_t length) {
        return std::equal(copied.begin() + address, copied.begin() + address + length, pattern.begin() + address);
    };
    // Ranges checked: bytes 5 to 11, own address, option flags, device records, group weeks, both
    // time blocks, device words, group records, and 60 names in each language, languages being 188
    // texts apart.
    EXPECT_TRUE(same(5, 7));
    EXPECT_TRUE(same(16, 3));
    EXPECT_TRUE(same(48, 2));
    EXPECT_TRUE(same(0x40, 7 * 81));
    EXPECT_TRUE(same(0x280, 56 * 9));
    EXPECT_TRUE(same(0x680, 16 * 81));
    EXPECT_TRUE(same(0xBC0, 16 * 81));
    EXPECT_TRUE(same(0x1300, 4 * 81));
    for (int g = 0; g < 9; ++g)
        EXPECT_TRUE(same(0x1100 + 16 * g, 11)) << g;
    for (int l = 0; l < 5; ++l)
        EXPECT_TRUE(same(0x7D80 + 32 * 188 * l, 32 * 60)) << l;
    // Only 11 bytes of each 16-byte group record travel through the text, so byte 11 of the target
    // keeps its initial zero.
    EXPECT_EQ(copied[0x1100 + 11], 0) << "bytes 11..15 of a record are not copied";
    EXPECT_TRUE(sink.Messages().empty());
}

} // namespace
} // namespace quillon
