/*
 * Drives screen 8's write and save-to-file buttons against the fixture's simulated central and
 * checks the boxes shown and the exact frame sequence the central receives. Most tests first read
 * the central on screen 1, as a user would, then clear the received log so FrameRuns sees only the
 * write. The bytes at 2 and 14 of the central's memory decide whether a write is asked for,
 * refused or limited to personal data, and an expert switch adds a choice dialog. Failure tests
 * cut the link by silence or a hang-up and check that nothing further starts.
 */
#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "LinkPacket.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "SimBootLoader.h"
#include "SimMemory.h"
#include "StateBits.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace quillon {
namespace {

// Screen 8's controls in the order it claims them.
enum : int { kFileButton = 0, kWriteButton = 1, kSensorButton = 2 };
enum : int { kStatusLine = 0, kResultLine = 1 };

constexpr uint8_t kSelectorConfig = 1;
constexpr uint8_t kSelectorFirmware = 2;
constexpr int kFirmwareRecords = 256; // the shipped sample firmware: 4 KiB in 16-byte records

class SaveDataScreenTest : public ::testing::Test, public test::TransferFixture {
protected:
    // Reads the central from screen 1, as the user does before writing, and goes on to screen 8.
    void ReadCentralFirst()
    {
        // Button 2 is screen 1's read button. The one-box assertion stops the test during setup if
        // the read did not report success.
        ASSERT_TRUE(GoTo(1));
        Click(Button(2));
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextCentralRead)});
        // Clearing the boxes and the received log here leaves only what the write click causes for
        // the later BoxTexts and FrameRuns checks.
        boxes.Clear();
        ASSERT_TRUE(GoTo(8));
        central->ClearReceived();
    }

    bool HasBox(const std::string& text) const
    {
        const std::vector<std::string> texts = BoxTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Clicks write and waits for the chain to end with the "written" box or any error box.
    bool WriteAndWait()
    {
        // Waits until no worker runs and timer 0 has stopped, with 90000 as WaitFor's limit, and
        // then also requires WaitIdle. False means one of the waits timed out.
        Click(Button(kWriteButton));
        return WaitFor([this] { return dialog->RunningWorkers() == 0 && !dialog->TimerActive(0); }, 90000) &&
               WaitIdle();
    }

    // What the central received since the last ClearReceived: a letter per frame, one run per kind.
    std::vector<std::string> FrameRuns() const
    {
        // Run-length encodes the received log so that frames with the same label in a row become
        // one entry, with a count suffix from two on. For example, two frames of command 9, one
        // read at 0x0010 and one more 9 give {"9 x2", "5@0010", "9"}. The count check stops an
        // empty log from adding the empty start label, and the flush after the loop writes out the
        // last run.
        std::vector<std::string> runs;
        std::string last;
        int count = 0;
        const auto flush = [&] {
            if (count > 0)
                runs.push_back(count == 1 ? last : last + " x" + std::to_string(count));
        };
        for (const SimReceivedFrame& frame : central->Received()) {
            const LinkPacket& p = frame.packet;
            std::string kind = std::to_string(p.command);
            // Reads are labelled with their first two data bytes as four hex digits, so data 0x00
            // 0x02 gives 5@0002 and tests can tell which address was read.
            if (p.command == CMD_READ_MEM) {
                char address[16];
                std::snprintf(address, sizeof address, "5@%02X%02X", p.data[0], p.data[1]);
                kind = address;
            } else if (p.command == CMD_WRITE_MEM) {
                // Writes are split only by the selector byte data[2]: kSelectorFirmware gives "6
                // firmware" and any other value gives "6 memory".
                kind = p.data[2] == kSelectorFirmware ? "6 firmware" : "6 memory";
            }
            if (kind != last) {
                flush();
                last = kind;
                count = 0;
            }
            ++count;
        }
        flush();
        return runs;
    }
};

TEST_F(SaveDataScreenTest, WithoutAReadTheWholeImageAndThenTheFirmwareAreWritten)
{
    Open();
    ASSERT_TRUE(GoTo(8));
    central->ClearReceived();
    // Yes answers the question shown because nothing was read first, which the check on the first
    // box confirms.
    boxes.Answer(MessageAnswer::Yes);
    ASSERT_TRUE(WriteAndWait());

    ASSERT_GE(boxes.Messages().size(), 2u);
    EXPECT_EQ(BoxTexts().front(), Entry(kTextNothingReadYet));
    EXPECT_EQ(BoxTexts().back(), Entry(kTextCentralWritten));
    EXPECT_EQ(boxes.Messages().back().caption, "Ok...");
    EXPECT_TRUE(choices->partsAsked.empty());
    // The screen's begin, the write job (begin, one read, every block, no restart), the firmware job
    // (begin, every record, the end command).
    EXPECT_EQ(FrameRuns(), (std::vector<std::string>{"9 x2", "5@0010", "6 memory x4096", "9",
                                                     "6 firmware x" + std::to_string(kFirmwareRecords), "11"}));
    EXPECT_TRUE(central->BootLoader().Ended());
    EXPECT_EQ(central->BootLoader().Records().size(), static_cast<std::size_t>(kFirmwareRecords));
    const CSpeicher* image = SpeicherManager().currentImage();
    ASSERT_NE(image, nullptr);
    // 0xFFC0 bytes starting at 0x0040 end at 0x10000, so every byte from 0x0040 upward must match
    // between the current image and the simulator's memory.
    std::vector<uint8_t> written(0xFFC0);
    ASSERT_EQ(image->Read(written.data(), 0x0040, 0xFFC0), 0);
    EXPECT_EQ(central->Memory().Read(0x0040, 0xFFC0), written);
    EXPECT_EQ(LineText(kResultLine), ScreenText(3, 4));
    EXPECT_TRUE(Button(kWriteButton)->isEnabled());
}

TEST_F(SaveDataScreenTest, TheSameFirmwareGetsOnlyThePersonalDataWithoutTheChoiceDialog)
{
    Open();
    ReadCentralFirst();
    boxes.Answer(MessageAnswer::Yes);
    ASSERT_TRUE(WriteAndWait());

    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Entry(kTextWriteQuestion), Entry(kTextCentralWritten)}));
    EXPECT_TRUE(choices->partsAsked.empty());
    const std::vector<std::string> runs = FrameRuns();
    ASSERT_GE(runs.size(), 5u);
    // Header refresh, the screen's begin, then the job; no firmware record, and the central restarts.
    EXPECT_EQ(std::vector<std::string>(runs.begin(), runs.begin() + 3),
              (std::vector<std::string>{"9", "5@0002", "9 x2"}));
    EXPECT_EQ(runs.back(), "12");
    // rfind with position 0 is a prefix test, so no run may start with "6 firmware".
    EXPECT_TRUE(std::none_of(runs.begin(), runs.end(),
                             [](const std::string& run) { return run.rfind("6 firmware", 0) == 0; }));
    EXPECT_TRUE(central->BootLoader().Records().empty());
}

// A configuration file of another central, loaded after reading this one and written over the
// fast-read ranges: the central keeps its own radio address and takes the file's other bytes.
TEST_F(SaveDataScreenTest, AFileOfAnotherCentralLeavesTheCentralItsOwnAddress)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    Click(Button(2));
    ASSERT_TRUE(WaitIdle());
    // The address is taken from the central after the read and before the image is changed, so the
    // final check compares with what the central held.
    const std::vector<uint8_t> ownAddress = central->Memory().Read(0x10, 3);
    ASSERT_EQ(ownAddress.size(), 3u);

    CSpeicherManager& manager = SpeicherManager();
    // XOR with nonzero constants makes every byte differ from the central's, for example 0x12 ^
    // 0x5A = 0x48, so a write that took the file's address would be caught.
    const uint8_t otherAddress[3] = {static_cast<uint8_t>(ownAddress[0] ^ 0x5A),
                                     static_cast<uint8_t>(ownAddress[1] ^ 0x3C),
                                     static_cast<uint8_t>(ownAddress[2] ^ 0x81)};
    const uint8_t otherOptions[2] = {0x33, 0x44};
    ASSERT_EQ(manager.currentImage()->Write(otherAddress, 0x10, 3), 0);
    ASSERT_EQ(manager.currentImage()->Write(otherOptions, 0x30, 2), 0);
    test::ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "other-central.hex";
    ASSERT_EQ(manager.SaveHex(FromNativePath(file.string()), nullptr), 0);
    // After the save, the image goes back to the template, so it holds the other central's bytes
    // again only if the file load on screen 1 works.
    ASSERT_EQ(manager.RebuildCurrentFromTemplate(), 0);
    choices->filesToOpen.push_back(JoinPath(folder.ProgramPath(), "other-central.hex"));
    Click(Button(1));
    ASSERT_EQ(BoxTexts().back(), Entry(kTextFileLoaded));

    boxes.Clear();
    ASSERT_TRUE(GoTo(8));
    boxes.Answer(MessageAnswer::Yes);
    ASSERT_TRUE(WriteAndWait());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Entry(kTextWriteQuestion), Entry(kTextCentralWritten)}));
    EXPECT_EQ(central->Memory().Read(0x10, 3), ownAddress);
    EXPECT_EQ(central->Memory().Read(0x30, 2), (std::vector<uint8_t>{0x33, 0x44}));
}

TEST_F(SaveDataScreenTest, WithTheExpertSwitchTheChoiceDialogDecides)
{
    Open("-EW -NOMSG4FLAG");
    ReadCentralFirst();

    // Cancelled: nothing is written and the central leaves its transfer mode.
    boxes.Answer(MessageAnswer::Yes);
    // No parts are queued in choices for this click, and the test expects it to end as a cancelled
    // write after exactly one call to the choice dialog.
    Click(Button(kWriteButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(choices->partsAsked, std::vector<uint32_t>{0x04});
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Entry(kTextWriteQuestion), Entry(kTextWriteCancelled)}));
    // Only the header refresh, one begin and the final 12 reach the central, with no memory or
    // firmware write.
    EXPECT_EQ(FrameRuns(), (std::vector<std::string>{"9", "5@0002", "9", "12"}));

    // "Programm" alone: only the firmware job runs.
    boxes.Clear();
    central->ClearReceived();
    boxes.Answer(MessageAnswer::Yes);
    choices->parts.push_back(0x08);
    ASSERT_TRUE(WriteAndWait());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Entry(kTextWriteQuestion), Entry(kTextCentralWritten)}));
    EXPECT_EQ(FrameRuns(), (std::vector<std::string>{"9", "5@0002", "9 x2",
                                                     "6 firmware x" + std::to_string(kFirmwareRecords), "11"}));
}

struct HeaderCase {
    const char* name;
    // The value written to the central's byte 2 before the click. The "same" case uses 37.
    uint8_t byte2;
    uint8_t byte14Delta; // added to the central's byte 14
    int box;             // the question or the refusal
    bool question;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderTest : public SaveDataScreenTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, TheCentralsProgramDecidesWhatIsOfferedAndNoAlwaysRestartsIt)
{
    const HeaderCase& c = GetParam();
    Open();
    ReadCentralFirst();
    const uint8_t byte14 = central->Memory().Read(14, 1)[0];
    ASSERT_EQ(central->Memory().Write(2, {c.byte2}), 1u);
    // The sum wraps in uint8_t. A delta of 0xFF lowers the byte by one (0x10 + 0xFF = 0x10F,
    // stored as 0x0F), and a delta of 1 raises it.
    ASSERT_EQ(central->Memory().Write(14, {static_cast<uint8_t>(byte14 + c.byte14Delta)}), 1u);
    boxes.Answer(MessageAnswer::No);
    Click(Button(kWriteButton));
    ASSERT_TRUE(WaitIdle());

    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(BoxTexts().front(), Entry(c.box));
    EXPECT_EQ(boxes.Messages().front().icon, c.question ? MessageIcon::Question : MessageIcon::Error);
    // Every case, question or refusal, must send only the header refresh and then 12, with no
    // begin and no job.
    EXPECT_EQ(FrameRuns(), (std::vector<std::string>{"9", "5@0002", "12"}));
    EXPECT_EQ(dialog->RunningWorkers(), 0);
}

// Byte 2 below, at or above 37 gives older, same or newer. With byte 2 at 37, byte 14 lowered or
// raised by one decides the same way.
INSTANTIATE_TEST_SUITE_P(Table, HeaderTest,
                         ::testing::Values(HeaderCase{"older_program", 36, 0, kTextCentralOlder, true},
                                           HeaderCase{"older_revision", 37, 0xFF, kTextCentralOlder, true},
                                           HeaderCase{"same", 37, 0, kTextWriteQuestion, true},
                                           HeaderCase{"newer_program", 38, 0, kTextCentralNewer, false},
                                           HeaderCase{"newer_revision", 37, 1, kTextCentralNewer, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDataScreenTest, SavingToAFileUsesTheFinalNameAndAsksBeforeReplacingIt)
{
    Open();
    ASSERT_TRUE(GoTo(8));
    test::ScratchFolder files;
    const std::filesystem::path saved = files.Path() / "Backup.hex";

    // The name is given without an extension. The file must appear as Backup.hex, and the result
    // line must name that final file.
    choices->filesToSave.push_back(files.ProgramPath() + "\\Backup");
    Click(Button(kFileButton));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextFileSaved)});
    EXPECT_EQ(LineText(kResultLine), ScreenText(3, 6) + " (Backup.hex)");
    // The dialog starts from the configuration's own radio address and the day.
    uint8_t own[3] = {};
    ASSERT_EQ(SpeicherManager().ReadCurrent(0x10, 3, own), 0);
    char address[8];
    // %02X gives upper-case two-digit hex, so bytes 0x0A 0x1B 0x2C become 0A1B2C, the form the
    // suggested name must contain.
    std::snprintf(address, sizeof address, "%02X%02X%02X", own[0], own[1], own[2]);
    ASSERT_EQ(choices->suggestedNames.size(), 1u);
    // rfind(prefix, 0) == 0 is a starts-with test. The prefix stops at " 20", so only the first
    // digits after the address are fixed.
    EXPECT_EQ(choices->suggestedNames.front().rfind(std::string("Pellworth ") + address + " 20", 0), 0u)
        << choices->suggestedNames.front();
    EXPECT_EQ(choices->suggestedNames.front().substr(choices->suggestedNames.front().size() - 4), ".hex");
    // A reference saved straight through the model must match byte for byte, so the screen must
    // write the same hex text as SaveHex.
    ASSERT_EQ(SpeicherManager().SaveHex(files.ProgramPath() + "\\reference.hex", nullptr), 0);
    EXPECT_EQ(test::ReadWholeFile(saved), test::ReadWholeFile(files.Path() / "reference.hex"));
    EXPECT_EQ(choices->filters, std::vector<std::string>{"Hex-File (*.hex)"});

    // The same name again: the question names the final file; No keeps it and counts as a failure.
    boxes.Clear();
    files.Write("Backup.hex", "kept");
    choices->filesToSave.push_back(files.ProgramPath() + "\\Backup");
    boxes.Answer(MessageAnswer::No);
    Click(Button(kFileButton));
    std::string question = ScreenText(6, 0);
    // The question's %s placeholder is filled with the full path of Backup.hex, not with the name
    // as typed.
    question.replace(question.find("%s"), 2, saved.string());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{question, Entry(kTextSaveFailed)}));
    EXPECT_EQ(LineText(kResultLine), Entry(kTextSaveFailed));
    EXPECT_EQ(test::ReadWholeFile(saved), "kept");
}

TEST_F(SaveDataScreenTest, AFailedHeaderRefreshStartsNothing)
{
    Open();
    ReadCentralFirst();
    // Silence on the first frame makes the header refresh fail before any job or memory write
    // starts.
    central->SetFault(FaultKind::Silence, 1);
    Click(Button(kWriteButton));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error 8518"});
    EXPECT_EQ(dialog->RunningWorkers(), 0);
    EXPECT_EQ(central->CountReceived(CMD_WRITE_MEM), 0u);
}

TEST_F(SaveDataScreenTest, AWriteLostHalfWayReportsAndStartsNoFirmware)
{
    Open();
    ASSERT_TRUE(GoTo(8));
    central->ClearReceived();
    // The link drops after 40 frames, which is within the 4096-block memory write, so the firmware
    // job must never start.
    central->HangUpAfterFrames(40);
    boxes.Answer(MessageAnswer::Yes);
    ASSERT_TRUE(WriteAndWait());

    EXPECT_TRUE(HasBox(Entry(kTextWriteFailed)));
    EXPECT_FALSE(HasBox(Entry(kTextCentralWritten)));
    EXPECT_TRUE(central->BootLoader().Records().empty());
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_FALSE(dialog->TimerActive(0));
    // The window searches again and finds the central once it is back.
    ASSERT_TRUE(WaitFor([this] { return (dialog->StateFlags() & kStateLinkReady) == 0; }));
    central->ComeBack();
    EXPECT_TRUE(WaitConnected());
}

} // namespace
} // namespace quillon
