/*
 * Drives screen 17 of the transfer dialog, which writes the image into the simulated sensor and
 * saves it as a sensor file. Every test first passes through screen 9 via EnterWithSensor, because
 * the central read there selects a sensor and the sensor read fills the image from the sensor. The
 * write tests check when the unknown-origin question appears and compare the simulated sensor's
 * memory with the image over the write ranges. The save tests cover the final file name, the
 * overwrite question and a cancelled dialog.
 */
#include "TransferFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "LinkPacket.h"
#include "MessageSink.h"
#include "MessageTexts.h"
#include "SimMemory.h"
#include "SimSensor.h"
#include "StateBits.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quillon {
namespace {

// Screen 17's controls in the order it claims them.
enum : int { kFileButton = 0, kWriteButton = 1 };
enum : int { kStatusLine = 0, kSensorLine = 1, kResultLine = 2 };
// Objects of its description.
enum : int { kResultObject = 4, kUnknownOriginObject = 6, kOverwriteObject = 7 };
// Entries of the result object, as on screen 9 but under object 4 here.
enum : int { kResultIdle = 0, kResultStarted = 1, kResultDone = 2, kResultFailed = 3 };
// Screen 9's read buttons, which select the sensor and fill the image first.
enum : int { kCentralReadButton = 0, kSensorReadButton = 3 };

class SensorSaveScreenTest : public test::TransferFixture {
protected:
    // The way a user gets here: the central read on screen 9 (which selects its sensor), the
    // sensor read too if asked for, then screen 17.
    void EnterWithSensor(bool readSensor)
    {
        Open();
        ASSERT_TRUE(GoTo(9));
        Click(Button(kCentralReadButton));
        ASSERT_TRUE(WaitIdle());
        // Without a selected sensor the tests below could not reach an enabled write button.
        ASSERT_NE(dialog->StateFlags() & kStateSensorSelected, 0u);
        if (readSensor) {
            Click(Button(kSensorReadButton));
            ASSERT_TRUE(WaitIdle(120000));
            // Skipping the sensor read leaves an image that was not taken from the sensor, which
            // the unknown-origin test relies on.
            ASSERT_NE(dialog->StateFlags() & kStateSensorData, 0u);
        }
        ASSERT_TRUE(GoTo(17));
        // Boxes are cleared so each test sees only what screen 17 shows.
        ASSERT_TRUE(Button(kWriteButton)->isEnabled());
        boxes.Clear();
    }

    // Whether the simulated sensor holds the image over every write range.
    [[nodiscard]] bool SensorHoldsTheImage() const
    {
        const SimMemory& sensor = central->Sensor().Memory();
        const auto ranges = test::SensorRanges(test::SensorDirection::Write);
        // An empty range list returns false, so the check cannot pass with nothing compared.
        return !ranges.empty() && std::all_of(ranges.begin(), ranges.end(), [&](const auto& r) {
            return test::SensorImageBytes(r.first, r.second) == sensor.Read(r.first, r.second);
        });
    }
};

class SensorWriteTest : public ::testing::TestWithParam<MessageAnswer>, public SensorSaveScreenTest {};

TEST_P(SensorWriteTest, AnImageOfUnknownOriginIsWrittenOnlyAfterYes)
{
    const bool yes = GetParam() == MessageAnswer::Yes;
    EnterWithSensor(false);
    // The write has to change something, so the sensor and image must differ before it.
    ASSERT_FALSE(SensorHoldsTheImage()) << "the sensor must differ from the image before the write";
    const std::size_t telegrams = central->CountReceived(CMD_TELEGRAM);
    // The answer is set before the click because the question box appears within the click.
    boxes.Answer(GetParam());

    Click(Button(kWriteButton));
    const std::vector<Message> asked = boxes.Messages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(BoxTexts().front(), ScreenText(kUnknownOriginObject, 0));
    EXPECT_EQ(asked.front().buttons, MessageButtons::YesNo);
    // Only Yes starts the job; No leaves the result line at its idle text.
    EXPECT_EQ(dialog->TimerActive(0), yes);
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, yes ? kResultStarted : kResultIdle));
    ASSERT_TRUE(WaitIdle(120000));

    if (!yes) {
        EXPECT_EQ(central->CountReceived(CMD_TELEGRAM), telegrams) << "No sends nothing";
        // No also opens no write session on the sensor.
        EXPECT_EQ(central->Sensor().WriteSessionsCompleted(), 0);
        EXPECT_FALSE(SensorHoldsTheImage());
        return;
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{ScreenText(kUnknownOriginObject, 0),
                                                    ScreenText(kResultObject, kResultDone)}));
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultDone));
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(Button(kWriteButton)->isEnabled());
    // Exactly one completed write session, and it is closed again afterwards.
    EXPECT_EQ(central->Sensor().WriteSessionsCompleted(), 1);
    EXPECT_FALSE(central->Sensor().InWriteSession());
    EXPECT_TRUE(SensorHoldsTheImage());
}

INSTANTIATE_TEST_SUITE_P(Answers, SensorWriteTest, ::testing::Values(MessageAnswer::No, MessageAnswer::Yes),
                         [](const ::testing::TestParamInfo<MessageAnswer>& info) {
                             return std::string(info.param == MessageAnswer::Yes ? "Yes" : "No");
                         });

class SensorWriteAfterReadTest : public ::testing::Test, public SensorSaveScreenTest {};

TEST_F(SensorWriteAfterReadTest, AnImageReadFromTheSensorIsWrittenWithoutAQuestion)
{
    EnterWithSensor(true);
    // The user's change, inside the threshold blocks the write covers.
    constexpr uint32_t kChanged = 0x0104;
    const std::vector<uint8_t> was = test::SensorImageBytes(kChanged, 1);
    ASSERT_EQ(was.size(), 1u);
    const uint8_t changed = static_cast<uint8_t>(was[0] ^ 0x3C);
    ASSERT_EQ(SpeicherManager().StoreSensorData(kChanged, 1, &changed), 0);
    ASSERT_NE(central->Sensor().Memory().At(kChanged), changed);

    Click(Button(kWriteButton));
    EXPECT_TRUE(dialog->TimerActive(0));
    EXPECT_FALSE(Button(kFileButton)->isEnabled()) << "nothing else may start meanwhile";
    ASSERT_TRUE(WaitIdle(120000));

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{ScreenText(kResultObject, kResultDone)});
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultDone));
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_EQ(central->Sensor().Memory().At(kChanged), changed);
    EXPECT_TRUE(SensorHoldsTheImage());
}

TEST_F(SensorWriteAfterReadTest, LosingTheCentralDuringTheWriteFailsItAndGoesBackToTheLoadScreen)
{
    EnterWithSensor(true);
    // The simulated central drops the link six frames into the write.
    central->HangUpAfterFrames(6);

    Click(Button(kWriteButton));
    ASSERT_TRUE(WaitIdle(120000));
    ASSERT_TRUE(WaitFor([&] { return (dialog->StateFlags() & kStateLinkReady) == 0; }));
    // Searching the link again sends the later sensor screens back to the first one.
    ASSERT_TRUE(WaitFor([&] { return dialog->ActiveScreen()->ScreenNumber() == 9; }));
    ProcessEvents();

    const std::vector<std::string> texts = BoxTexts();
    // The failure box with this code appears exactly once, whatever other boxes the link loss
    // adds.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.find("Code: 80a") != std::string::npos; }),
              1)
        << "the job reports its failure";
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_EQ(dialog->StateFlags() & (kStateSensorSelected | kStateSensorData), 0u);
    // kSensorReadButton is a screen 9 index, and it applies here because the dialog is back on
    // screen 9.
    EXPECT_FALSE(Button(kSensorReadButton)->isEnabled());

    central->ComeBack();
    ASSERT_TRUE(WaitConnected());
    ProcessEvents();
    EXPECT_TRUE(Button(kCentralReadButton)->isEnabled());
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 9);
}

// The name the user picks, whether a file is already there under the final name, how the user
// answers the overwrite question, and what must happen.
struct SaveCase {
    const char* name;
    const char* chosen; // below the scratch folder; empty: the dialog was cancelled
    bool existing;      // "Sensor.uwshex" is there before
    // Queued only when the case expects the overwrite question.
    MessageAnswer answer;
    // Whether the overwrite question must appear before the result box.
    bool asked;
    // Whether the target must end up with the image's content.
    bool saved;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SensorFileSaveTest : public ::testing::TestWithParam<SaveCase>, public SensorSaveScreenTest {
protected:
    test::ScratchFolder files;
};

TEST_P(SensorFileSaveTest, SavingASensorFileUsesTheFinalNameAndAsksBeforeReplacing)
{
    const SaveCase& c = GetParam();
    EnterWithSensor(true);
    // A minimal file whose content must survive a No.
    constexpr char kOld[] = ":00000001FF\n";
    const std::filesystem::path target = files.Path() / "Sensor.uwshex";
    if (c.existing)
        files.Write("Sensor.uwshex", kOld);
    // An empty name queues nothing, which cancels the save dialog.
    if (*c.chosen != '\0')
        choices->filesToSave.push_back(files.ProgramPath() + "\\" + c.chosen);
    if (c.asked)
        boxes.Answer(c.answer);

    Click(Button(kFileButton));
    ProcessEvents();

    const std::vector<Message> messages = boxes.Messages();
    // When asked there are two boxes, the overwrite question and the result; otherwise there is
    // only the result box.
    ASSERT_EQ(messages.size(), c.asked ? 2u : 1u);
    if (c.asked) {
        std::string question = ScreenText(kOverwriteObject, 0);
        // The question names the full target path, already with the extension.
        question.replace(question.find("%s"), 2, target.string());
        EXPECT_EQ(BoxTexts().front(), question);
        EXPECT_EQ(messages.front().buttons, MessageButtons::YesNo);
    }
    const int result = c.saved ? kResultDone : kResultFailed;
    EXPECT_EQ(BoxTexts().back(), ScreenText(kResultObject, result));
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, result));
    if (c.saved) {
        const std::filesystem::path reference = files.Path() / "reference.uwshex";
        // A reference saved directly through the memory manager; the screen's file must match it
        // byte for byte.
        ASSERT_EQ(SpeicherManager().SaveSensorHex(files.ProgramPath() + "\\reference.uwshex", nullptr), 0);
        EXPECT_EQ(test::ReadWholeFile(target), test::ReadWholeFile(reference));
        EXPECT_FALSE(std::filesystem::exists(files.Path() / "Sensor")) << "the file goes under its final name";
    } else if (c.existing) {
        EXPECT_EQ(test::ReadWholeFile(target), kOld);
    } else {
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

// NewNameGetsTheExtension saves "Sensor" as Sensor.uwshex without a question, and Cancelled ends
// with the failed result and no file.
INSTANTIATE_TEST_SUITE_P(
    Table, SensorFileSaveTest,
    ::testing::Values(SaveCase{"NewNameGetsTheExtension", "Sensor", false, MessageAnswer::No, false, true},
                      SaveCase{"ExistingKeptOnNo", "Sensor", true, MessageAnswer::No, true, false},
                      SaveCase{"ExistingReplacedOnYes", "Sensor.uwshex", true, MessageAnswer::Yes, true, true},
                      SaveCase{"Cancelled", "", false, MessageAnswer::No, false, false}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon
