/*
 * Drives screen 9 of the transfer dialog through the shared TransferFixture against a simulated
 * central and sensor. It covers reading the central and choosing its sensor, reading the sensor's
 * memory into the image, loading a sensor file, and the expert reload. Each test opens the dialog,
 * moves to screen 9, clicks buttons and waits for the background job. It then checks message
 * boxes, screen lines, state flags, button states and the frames the simulated central received.
 * Helpers at the top edit the simulated central's revision-14 memory before Open(), so the read
 * finds one or two sensors, and the parameter tables run one test body over several chooser
 * answers or file kinds.
 */
#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CSpeicherManager.h"
#include "LinkFlags.h"
#include "LinkPacket.h"
#include "MessageSink.h"
#include "MessageTexts.h"
#include "SensorNameList.h"
#include "SimMemory.h"
#include "SimRevisionLayout.h"
#include "SimSensor.h"
#include "StateBits.h"
#include "TestSupport.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillon {
namespace {

// Screen 9's controls in the order it claims them.
enum : int { kReadButton = 0, kReloadButton = 1, kFileButton = 2, kSensorReadButton = 3, kLeaveButton = 4 };
// Indices of the screen's text lines as LineText takes them.
enum : int { kStatusLine = 0, kSensorLine = 1, kResultLine = 2 };
// Objects of its description.
enum : int { kStatusObject = 0, kSensorObject = 1, kResultObject = 6, kChooserObject = 8 };
// Entries of the result object, picked with ScreenText(kResultObject, n); the result line and the
// last box of a job show one of them.
enum : int { kResultIdle = 0, kResultStarted = 1, kResultDone = 2, kResultFailed = 3 };

// The sensor the simulated central already carries, spelled as the link context keeps its code.
constexpr char kSimSensorCode[] = "69 0A 1B";
constexpr char kSecondSensorCode[] = "69 2C 3D";
// The same three bytes as kSecondSensorCode, for writing into simulated memory and for comparing
// with telegram contents.
constexpr std::array<uint8_t, 3> kSecondSensor{0x69, 0x2C, 0x3D};
// The simulated central keeps its sensor in device slot 3, after the three actuators.
constexpr int kSimSensorSlot = 3;

// Puts a device into slot `slot` of the simulated central's revision-14 memory: its record with
// the radio code, and its device word marked in use.
void AddSimDevice(SimCentral& central, int slot, const std::array<uint8_t, 3>& code)
{
    // Records are 7 bytes and device words 4, so slot 4 puts the record at kDeviceRecords + 28 and
    // the word at deviceWords + 16.
    const SimRevisionLayout layout = *SimRevisionLayout::For(14);
    const uint32_t record = simlayout::kDeviceRecords + 7 * static_cast<uint32_t>(slot);
    central.Memory().Write(record, {code[0], code[1], code[2], 0x01});
    const uint32_t word = layout.deviceWords + 4 * static_cast<uint32_t>(slot);
    // Byte 1 of the word carries 0x80, the bit SetSimDeviceUnused clears again; byte 2 repeats the
    // slot number.
    central.Memory().Write(word, {0x00, 0x80, static_cast<uint8_t>(slot), 0x00});
}

void SetSimDeviceUnused(SimCentral& central, int slot)
{
    const uint32_t word = SimRevisionLayout::For(14)->deviceWords + 4 * static_cast<uint32_t>(slot);
    // Clears only bit 0x80 of the word's second byte and keeps its other bits, so the record and
    // its code stay in memory while the slot counts as unused.
    central.Memory().Write(word + 1, {static_cast<uint8_t>(central.Memory().At(word + 1) & 0x7F)});
}

// The whole sensor image; empty when there is none.
std::vector<uint8_t> WholeSensorImage()
{
    // Reads 65536 bytes from address 0; the file test asserts this full size before it compares
    // whole images.
    return test::SensorImageBytes(0, 0x10000);
}

// The sensor line as the screen writes it for the selected code and its saved name.
std::string SensorLineFor(const test::TransferFixture& fixture, const std::string& code, const std::string& name)
{
    // Entry 2 of the sensor object is a template whose %s gets the code, followed by the saved
    // name in brackets when there is one, e.g. "69 0A 1B (Dachfirst)".
    std::string text = fixture.ScreenText(kSensorObject, 2);
    // A sensor without a saved name shows its code alone, never empty brackets.
    text.replace(text.find("%s"), 2, name.empty() ? code : code + " (" + name + ")");
    return text;
}

class SensorLoadScreenTest : public ::testing::Test, public test::TransferFixture {
protected:
    // Reads the central with the screen's read button and waits until the job has reported.
    void ReadCentral()
    {
        // The read must be offered before the click, so a screen that disabled it fails here
        // rather than in a later check.
        ASSERT_TRUE(Button(kReadButton)->isEnabled());
        Click(Button(kReadButton));
        ASSERT_TRUE(WaitIdle());
    }

    // The state bits are tested with masks such as kStateSensorSelected; the code is the one the
    // link context holds, compared below with the text codes at the top.
    [[nodiscard]] uint32_t State() const { return dialog->StateFlags(); }
    [[nodiscard]] const std::string& SensorCode() const { return dialog->DeviceLink().Context().sensorCode; }
};

TEST_F(SensorLoadScreenTest, ReadingTheCentralSelectsItsOnlySensorWithoutAsking)
{
    Open();
    ASSERT_TRUE(GoTo(9));
    // Before any read the status line names the simulated link, the sensor line shows its first
    // text, and only the central read is offered.
    EXPECT_NE(LineText(kStatusLine).find("sim:central"), std::string::npos) << LineText(kStatusLine);
    EXPECT_EQ(LineText(kSensorLine), ScreenText(kSensorObject, 0)) << "nothing read yet";
    EXPECT_FALSE(Button(kSensorReadButton)->isEnabled());
    EXPECT_FALSE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kReloadButton)->isHidden()) << "the reload is for experts only";

    Click(Button(kReadButton));
    // Timer 0 runs while a job is under way and stops once it has reported; the result line
    // switches to the started text during the click, before the job ends.
    EXPECT_TRUE(dialog->TimerActive(0));
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultStarted));
    ASSERT_TRUE(WaitIdle());

    // Exactly one box with the done text; with a single sensor in use the chooser is never shown.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{ScreenText(kResultObject, kResultDone)});
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultDone));
    EXPECT_TRUE(choices->sensorsAsked.empty());
    EXPECT_NE(State() & kStateSensorSelected, 0u);
    EXPECT_EQ(SensorCode(), kSimSensorCode);
    // No saved name exists yet, so the line shows the code alone.
    EXPECT_EQ(LineText(kSensorLine), SensorLineFor(*this, kSimSensorCode, ""));
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(Button(kSensorReadButton)->isEnabled());
    EXPECT_TRUE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
}

// What the central knows about sensors before the read, what the user answers the chooser, and
// what the screen must end with.
struct ChoiceCase {
    // Test name suffix, also what PrintTo prints.
    const char* name;
    // Adds a second sensor in slot 4 before Open.
    bool secondSensor;
    // False clears the in-use bit of the sensor in slot 3.
    bool sensorInUse;
    // Queued as the chooser's reply; std::nullopt is the cancelled chooser.
    std::optional<std::string> answer;
    // Whether the chooser must have been shown exactly once.
    bool asked;
    // Whether the screen must end with a sensor selected and its sensor buttons and ways to other
    // screens enabled.
    bool selected;
    const char* code; // the link context's code when selected
};

// Prints only the name, so gtest output names the case instead of dumping the struct's bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class SensorChoiceTest : public ::testing::TestWithParam<ChoiceCase>, public test::TransferFixture {};

TEST_P(SensorChoiceTest, ReadingTheCentralSelectsTheSensorTheUserMeans)
{
    const ChoiceCase& c = GetParam();
    // Both edits go into simulated memory before Open so that the central read sees them.
    if (c.secondSensor)
        AddSimDevice(*central, kSimSensorSlot + 1, kSecondSensor);
    if (!c.sensorInUse)
        SetSimDeviceUnused(*central, kSimSensorSlot);
    Open();
    // One reply is queued even where no chooser is expected; the asked count below shows whether
    // it was used.
    choices->sensorCodes.push_back(c.answer);
    ASSERT_TRUE(GoTo(9));
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    // Every case ends its central read with the done box, even when no sensor ends up selected.
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{ScreenText(kResultObject, kResultDone)});

    ASSERT_EQ(choices->sensorsAsked.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        const auto& question = choices->sensorsAsked.front();
        // The chooser lists the codes in slot order and presets the first, the sensor in slot 3.
        EXPECT_EQ(question.codes, (std::vector<std::string>{kSimSensorCode, kSecondSensorCode}));
        EXPECT_EQ(question.preset, kSimSensorCode);
        EXPECT_EQ(Windows1252ToUtf8(question.caption), ScreenText(kChooserObject, 0));
    }
    const LinkContext& context = dialog->DeviceLink().Context();
    EXPECT_EQ((dialog->StateFlags() & kStateSensorSelected) != 0, c.selected);
    EXPECT_EQ(Button(kSensorReadButton)->isEnabled(), c.selected);
    EXPECT_EQ(Button(kFileButton)->isEnabled(), c.selected);
    // Each way to another screen follows the selection.
    for (QWidget* way : WaysOn())
        EXPECT_EQ(way->isEnabled(), c.selected) << "the other sensor screens need a sensor";
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    if (c.selected) {
        EXPECT_EQ(context.sensorCode, c.code);
        EXPECT_EQ(LineText(kSensorLine), SensorLineFor(*this, c.code, ""));
    } else {
        EXPECT_EQ(LineText(kSensorLine), ScreenText(kSensorObject, 1));
    }
    // An unused sensor must leave no code behind in the link context.
    if (!c.sensorInUse) {
        EXPECT_EQ(context.sensorCode, "");
    }
}

// The last lambda turns case names into test name suffixes. TwoSensorsChooserCancelled is asked
// and selects nothing. SensorNotInUse has slot 3 unused and no second sensor, so there is nothing
// to choose.
INSTANTIATE_TEST_SUITE_P(
    Table, SensorChoiceTest,
    ::testing::Values(ChoiceCase{"TwoSensorsSecondChosen", true, true, kSecondSensorCode, true, true, kSecondSensorCode},
                      ChoiceCase{"TwoSensorsFirstChosen", true, true, kSimSensorCode, true, true, kSimSensorCode},
                      ChoiceCase{"TwoSensorsChooserCancelled", true, true, std::nullopt, true, false, ""},
                      ChoiceCase{"SensorNotInUse", false, false, std::nullopt, false, false, ""}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(SensorLoadScreenTest, ReadingAgainOnlyAsksAgainWithTheSelectedSensorPreset)
{
    AddSimDevice(*central, kSimSensorSlot + 1, kSecondSensor);
    Open();
    // Replies are used in order: the first read picks the second sensor, the second click gets a
    // cancel.
    choices->sensorCodes = {kSecondSensorCode, std::nullopt};
    ASSERT_TRUE(GoTo(9));
    ReadCentral();
    ASSERT_EQ(SensorCode(), kSecondSensorCode);
    // CMD_BEGIN count after the first read; an unchanged count proves that the second click only
    // reopened the chooser.
    const std::size_t begins = central->CountReceived(CMD_BEGIN);

    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(choices->sensorsAsked.size(), 2u);
    // The second question presets the sensor already selected rather than the first in the list.
    EXPECT_EQ(choices->sensorsAsked[1].preset, kSecondSensorCode);
    EXPECT_EQ(central->CountReceived(CMD_BEGIN), begins) << "a selected sensor needs no second read";
    // Cancelling keeps the sensor the user had.
    EXPECT_NE(State() & kStateSensorSelected, 0u);
    EXPECT_EQ(SensorCode(), kSecondSensorCode);
    EXPECT_TRUE(Button(kSensorReadButton)->isEnabled());
}

TEST_F(SensorLoadScreenTest, TheSensorReadAddressesTheChosenSensor)
{
    // The second sensor is in the central's list but out of radio reach: nothing answers it.
    AddSimDevice(*central, kSimSensorSlot + 1, kSecondSensor);
    Open();
    // The chooser picks the sensor nobody answers, so the sensor read must fail.
    choices->sensorCodes = {kSecondSensorCode};
    ASSERT_TRUE(GoTo(9));
    ReadCentral();
    // Clearing frames and boxes leaves only what the sensor read sends and shows.
    central->ClearReceived();
    boxes.Clear();

    Click(Button(kSensorReadButton));
    // The sensor read gets a much longer wait than the central read.
    ASSERT_TRUE(WaitIdle(120000));
    const std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts.front().find("Code: 80"), std::string::npos) << texts.front();
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultFailed));
    EXPECT_EQ(State() & kStateSensorData, 0u);
    EXPECT_FALSE(dialog->TimerActive(0));
    std::size_t telegrams = 0;
    // Every telegram must carry the chosen code at offset telegram::kCode; the count afterwards
    // makes sure at least one was checked.
    for (const SimReceivedFrame& frame : central->Received()) {
        if (frame.packet.command != CMD_TELEGRAM)
            continue;
        ++telegrams;
        const auto code = frame.packet.data.begin() + telegram::kCode;
        EXPECT_TRUE(std::equal(kSecondSensor.begin(), kSecondSensor.end(), code));
    }
    EXPECT_GT(telegrams, 0u);
}

TEST_F(SensorLoadScreenTest, EnteringAfterTheCentralWasReadSelectsTheFirstSensorWithItsName)
{
    AddSimDevice(*central, kSimSensorSlot + 1, kSecondSensor);
    Open();
    ASSERT_TRUE(GoTo(1));
    Click(Button(2)); // screen 1's read button
    ASSERT_TRUE(WaitIdle());
    // Screen 1's read leaves a read image in the memory manager, and screen 9 works from it on
    // entry.
    ASSERT_TRUE(SpeicherManager().HasReadImage());
    // ReceiverCode(0x690A1B) is the simulated sensor's code in numeric form; the assert expects 0
    // from the name store.
    ASSERT_EQ(dialog->SensorNames()->SetSavedName(ReceiverCode(0x690A1B), "Dachfirst"), 0);

    ASSERT_TRUE(GoTo(9));
    // With the image already read, entering selects the first sensor without the chooser even
    // though two are listed, and the line carries the saved name.
    EXPECT_TRUE(choices->sensorsAsked.empty());
    EXPECT_NE(State() & kStateSensorSelected, 0u);
    EXPECT_EQ(SensorCode(), kSimSensorCode);
    EXPECT_EQ(LineText(kSensorLine), SensorLineFor(*this, kSimSensorCode, "Dachfirst"));
    EXPECT_TRUE(Button(kSensorReadButton)->isEnabled());
}

TEST_F(SensorLoadScreenTest, ReadingTheSensorFillsTheImageOverItsReadRanges)
{
    Open();
    ASSERT_TRUE(GoTo(9));
    ReadCentral();
    boxes.Clear();
    // The read ranges are (start, count) pairs.
    const auto ranges = test::SensorRanges(test::SensorDirection::Read);
    ASSERT_FALSE(ranges.empty());
    const SimMemory& sensor = central->Sensor().Memory();
    // At least one range must differ beforehand; otherwise the equality after the read would prove
    // nothing.
    ASSERT_TRUE(std::any_of(ranges.begin(), ranges.end(), [&](const auto& r) {
        return test::SensorImageBytes(r.first, r.second) != sensor.Read(r.first, r.second);
    })) << "the image must differ from the sensor before the read";

    Click(Button(kSensorReadButton));
    EXPECT_TRUE(dialog->TimerActive(0));
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultStarted));
    EXPECT_FALSE(Button(kReadButton)->isEnabled()) << "nothing else may start meanwhile";
    ASSERT_TRUE(WaitIdle(120000));

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{ScreenText(kResultObject, kResultDone)});
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultDone));
    EXPECT_NE(State() & kStateSensorData, 0u);
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    // Each read range of the image must now equal the simulated sensor's memory.
    for (const auto& [start, count] : ranges)
        EXPECT_EQ(test::SensorImageBytes(start, count), sensor.Read(start, count)) << "range at " << start;
}

// How the open dialog is answered: the saved file, the same path without extension, a file with a
// bad checksum, a well-formed image without a sensor's code, or no file at all.
enum class FileKind { Good, GoodWithoutExtension, Broken, NotASensor, Cancelled };

struct FileCase {
    const char* name;
    FileKind kind;
    // Whether the load must succeed and so restore the changed byte.
    bool loads;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class SensorFileTest : public ::testing::TestWithParam<FileCase>, public test::TransferFixture {
protected:
    // Holds the saved and hand-written files; the backslash-joined paths below build on its
    // ProgramPath.
    test::ScratchFolder files;
};

// A file saved from the sensor's image, then a byte of the image changed: only a load that really took the
// file brings the byte back; a failed one must leave every byte of the image as it was.
TEST_P(SensorFileTest, LoadingASensorFileReplacesTheImageOrLeavesItAlone)
{
    const FileCase& c = GetParam();
    Open();
    ASSERT_TRUE(GoTo(9));
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    // Only an image with a sensor's own code passes the check after a load: take the sensor's.
    Click(Button(kSensorReadButton));
    ASSERT_TRUE(WaitIdle(120000));
    ASSERT_NE(dialog->StateFlags() & kStateSensorData, 0u);
    CSpeicherManager& manager = SpeicherManager();
    // Saved from a freshly read image, so the file holds the sensor's own code.
    const std::string saved = files.ProgramPath() + "\\Sensor.uwshex";
    ASSERT_EQ(manager.SaveSensorHex(saved, nullptr), 0);
    constexpr uint32_t kChanged = 0x0100;
    const std::vector<uint8_t> original = test::SensorImageBytes(kChanged, 1);
    ASSERT_EQ(original.size(), 1u);
    // XOR with a non-zero value always changes the byte, so only a load that took the file brings
    // the original back.
    const uint8_t changed = static_cast<uint8_t>(original[0] ^ 0x5A);
    ASSERT_EQ(manager.StoreSensorData(kChanged, 1, &changed), 0);
    // Snapshot of the whole 64 KiB image after the change, for the failure cases.
    const std::vector<uint8_t> before = WholeSensorImage();
    ASSERT_EQ(before.size(), 0x10000u);

    switch (c.kind) {
    case FileKind::Good:
        choices->filesToOpen.push_back(saved);
        break;
    case FileKind::GoodWithoutExtension:
        // Only Sensor.uwshex exists in the folder, so loading this path can succeed only if the
        // extension gets added.
        choices->filesToOpen.push_back(files.ProgramPath() + "\\Sensor");
        break;
    // The first record writes 16 bytes at 0x0100, so a load that applied part of the file before
    // failing would alter the changed byte and break the whole-image comparison.
    case FileKind::Broken:
        // A good first record, then one whose checksum is wrong.
        files.Write("Broken.uwshex", test::RecordLine(kChanged, 0, std::vector<uint8_t>(16, 0xA5)) + "\n" +
                                         ":10011000000102030405060708090A0B0C0D0E0F00\n:00000001FF\n");
        choices->filesToOpen.push_back(files.ProgramPath() + "\\Broken.uwshex");
        break;
    // Like the broken file it also covers 0x0100, so the image it briefly replaced has to come
    // back byte for byte.
    case FileKind::NotASensor:
        // Well-formed, but no sensor's own code at 0x310: the check after the load refuses it.
        files.Write("Other.uwshex", test::RecordLine(kChanged, 0, std::vector<uint8_t>(16, 0xA5)) + "\n" +
                                        test::RecordLine(0x0310, 0, {0x12, 0x34, 0x56}) + "\n:00000001FF\n");
        choices->filesToOpen.push_back(files.ProgramPath() + "\\Other.uwshex");
        break;
    case FileKind::Cancelled:
        // Nothing is queued, so the open dialog comes back cancelled.
        break;
    }
    boxes.Clear();
    Click(Button(kFileButton));
    // Only events are processed, with no WaitIdle: the load has to have reported by the time they
    // are done.
    ProcessEvents();

    // Every outcome shows a box, and the last one carries the result.
    const int result = c.loads ? kResultDone : kResultFailed;
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), ScreenText(kResultObject, result));
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, result));
    EXPECT_EQ((dialog->StateFlags() & kStateSensorData) != 0, c.loads);
    // The design-loaded flag and the sensor read button survive a failed or cancelled load too.
    EXPECT_NE(manager.sensorFlags() & CSpeicherManager::kSensorDesignLoaded, 0u);
    EXPECT_TRUE(Button(kSensorReadButton)->isEnabled());
    if (c.loads) {
        EXPECT_EQ(test::SensorImageBytes(kChanged, 1), original);
    } else {
        EXPECT_TRUE(WholeSensorImage() == before) << "a failed load changed the sensor image";
    }
}

// Good and the extensionless name must load; Broken and Cancelled must leave the image untouched.
INSTANTIATE_TEST_SUITE_P(Table, SensorFileTest,
                         ::testing::Values(FileCase{"Good", FileKind::Good, true},
                                           FileCase{"NameWithoutExtension", FileKind::GoodWithoutExtension, true},
                                           FileCase{"Broken", FileKind::Broken, false},
                                           FileCase{"Cancelled", FileKind::Cancelled, false}),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A file that loads but fails the sensor check gets the failure box, and the image it briefly
// replaced comes back as it was.
INSTANTIATE_TEST_SUITE_P(Rejected, SensorFileTest,
                         ::testing::Values(FileCase{"NotASensorImage", FileKind::NotASensor, false}),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// Passes every box on, but holds the one with `text` until it is released, so a test can look at
// the world while the thread that shows it is still under way.
class GateSink : public MessageSink {
public:
    // Keeps a reference to the next sink, which must outlive the gate.
    GateSink(MessageSink& next, std::string text) : next_(next), text_(std::move(text)) {}

    // Can run on the thread that shows the box, so both flags are atomic; the matching box waits
    // at most 2000 × 5 ms = 10 s for Release and then passes on anyway, so a test that never
    // releases still finishes.
    MessageAnswer Show(const Message& message) override
    {
        if (message.text == text_) {
            waiting_ = true;
            for (int i = 0; i < 2000 && !released_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return next_.Show(message);
    }
    [[nodiscard]] bool Waiting() const { return waiting_; }
    void Release() { released_ = true; }

private:
    MessageSink& next_;
    std::string text_;
    std::atomic<bool> waiting_{false};
    std::atomic<bool> released_{false};
};

TEST_F(SensorLoadScreenTest, TheExpertsReloadRefusesTheSensorReadUntilItHasReported)
{
    // The -BOSS argument is what shows the expert reload button, as the next asserts check.
    Open("-BOSS");
    ASSERT_TRUE(GoTo(9));
    ReadCentral();
    ASSERT_FALSE(Button(kReloadButton)->isHidden());
    ASSERT_TRUE(Button(kReloadButton)->isEnabled());
    // Installed for the test's scope; every box still reaches the recording sink, but the reloaded
    // box waits at the gate.
    GateSink gate(boxes, MessageText(kTextReloaded));
    ScopedMessageSink installed(gate);
    boxes.Clear();
    // Telegram count before the reload, to show that the refused sensor read sent none.
    const std::size_t telegrams = central->CountReceived(CMD_TELEGRAM);

    Click(Button(kReloadButton));
    // The reload is now held inside its final box, so the link is still marked busy.
    ASSERT_TRUE(WaitFor([&] { return gate.Waiting(); }));
    ProcessEvents();
    LinkContext& context = dialog->DeviceLink().Context();
    EXPECT_TRUE(context.IsSet(BUSY_RELOAD));
    EXPECT_FALSE(Button(kSensorReadButton)->isEnabled());
    EXPECT_FALSE(Button(kReadButton)->isEnabled());
    // A click that reached the screen before its buttons were disabled is refused.
    dialog->ActiveScreen()->OnButton(Button(kSensorReadButton));
    // The direct OnButton call above bypasses the disabled button, like a click queued earlier;
    // processing events delivers its busy box.
    ProcessEvents();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextLinkBusy)});

    gate.Release();
    ASSERT_TRUE(WaitIdle());
    // The busy box comes first because the reloaded box was held until Release.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Entry(kTextLinkBusy), Entry(kTextReloaded)}));
    EXPECT_FALSE(context.IsSet(BUSY_RELOAD));
    EXPECT_EQ(central->CountReceived(CMD_TELEGRAM), telegrams) << "the refused read sent nothing";
    EXPECT_NE(SpeicherManager().sensorFlags() & CSpeicherManager::kSensorDesignLoaded, 0u);
    // A 10-byte read at 0x30 returns 10 bytes only while a sensor image exists.
    EXPECT_EQ(test::SensorImageBytes(0x30, 10).size(), 10u) << "the reload builds a new sensor image";
    EXPECT_TRUE(Button(kSensorReadButton)->isEnabled());
    EXPECT_TRUE(Button(kReloadButton)->isEnabled());
}

TEST_F(SensorLoadScreenTest, LosingTheCentralDuringASensorReadFailsItAndTheLinkComesBack)
{
    Open();
    ASSERT_TRUE(GoTo(9));
    ReadCentral();
    boxes.Clear();
    // The simulated central drops the link six frames into the sensor read.
    central->HangUpAfterFrames(6);

    Click(Button(kSensorReadButton));
    ASSERT_TRUE(WaitIdle(120000));
    // The link-ready bit clears separately from the job ending, so the screen's state is checked
    // only after it has.
    ASSERT_TRUE(WaitFor([&] { return (dialog->StateFlags() & kStateLinkReady) == 0; }));
    ProcessEvents();

    const std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    // A single box, the job's failure report.
    EXPECT_NE(texts.front().find("Code: 80"), std::string::npos) << texts.front();
    // Without a central the result line is back at its first text.
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, kResultIdle));
    // Losing the link clears both the selection and the sensor data.
    EXPECT_EQ(dialog->StateFlags() & (kStateSensorData | kStateSensorSelected), 0u);
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_FALSE(Button(kReadButton)->isEnabled());
    EXPECT_FALSE(Button(kSensorReadButton)->isEnabled());
    EXPECT_FALSE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kLeaveButton)->isEnabled());
    EXPECT_EQ(LineText(kStatusLine), Entry(kTextLinkLost));
    EXPECT_EQ(LineText(kSensorLine), ScreenText(kSensorObject, 0));

    // After reconnection the central can be read again, but the sensor stays unselected until a
    // new central read.
    central->ComeBack();
    ASSERT_TRUE(WaitConnected());
    ProcessEvents();
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    EXPECT_FALSE(Button(kSensorReadButton)->isEnabled()) << "the sensor is chosen again after a new read";
    EXPECT_FALSE(dialog->TimerActive(0));
    // The progress bar is back at zero.
    EXPECT_EQ(Bar()->value(), 0);
}

// A second reload while the first runs would delete the sensor image the first one builds.
TEST_F(SensorLoadScreenTest, TheReloadRefusesWhileAReloadRuns)
{
    Open("-BOSS");
    ASSERT_TRUE(GoTo(9));
    ReadCentral();
    GateSink gate(boxes, MessageText(kTextReloaded));
    ScopedMessageSink installed(gate);
    boxes.Clear();
    Click(Button(kReloadButton));
    ASSERT_TRUE(WaitFor([&] { return gate.Waiting(); }));

    // The second reload arrives while the first is held in its final box; it must be refused with
    // the busy box and leave the first one's image in place.
    dialog->ActiveScreen()->OnButton(Button(kReloadButton));
    ProcessEvents();
    gate.Release();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Entry(kTextLinkBusy), Entry(kTextReloaded)}));
    EXPECT_NE(SpeicherManager().sensorFlags() & CSpeicherManager::kSensorDesignLoaded, 0u);
    EXPECT_EQ(test::SensorImageBytes(0x30, 10).size(), 10u) << "the sensor image is gone";
}

// The state updates during the read must not put "read the central first" back into the line.
TEST_F(SensorLoadScreenTest, SensorLineSaysPleaseWaitWhileTheCentralIsRead)
{
    Open();
    ASSERT_TRUE(GoTo(9));
    Click(Button(kReadButton));
    // No WaitIdle before the check, so it sees the line while the worker still runs; the WaitIdle
    // after it lets the read finish before teardown.
    ASSERT_GT(dialog->RunningWorkers(), 0) << "the read is still under way";
    EXPECT_EQ(LineText(kSensorLine), Entry(kTextPleaseWait));
    ASSERT_TRUE(WaitIdle());
}

} // namespace
} // namespace quillon
