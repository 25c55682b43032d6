#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "LinkFlags.h"
#include "LinkPacket.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "SimFaults.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillon {
namespace {

// Screen 1's controls in the order it claims them.
enum : int { kTemplateButton = 0, kFileButton = 1, kReadButton = 2 };
enum : int { kStatusLine = 0, kResultLine = 1 };
constexpr char kChangedName[] = "Probe Werkstatt";
// The factory switch, without the box that names each switch at start.
constexpr char kBoss[] = "-BOSS -NOMSG4FLAG";

std::vector<uint8_t> CurrentBytes()
{
    std::vector<uint8_t> bytes(CSpeicher::kSize);
    const CSpeicher* current = SpeicherManager().currentImage();
    EXPECT_NE(current, nullptr);
    if (current != nullptr) {
        EXPECT_EQ(current->Read(bytes.data(), 0, CSpeicher::kSize), 0);
    }
    return bytes;
}

bool DesignLoaded()
{
    return (SpeicherManager().flags() & CSpeicherManager::kCentralDesignLoaded) != 0;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end)
{
    std::string text;
    for (auto line = begin; line != end; ++line)
        text += *line + "\n";
    return text;
}

enum class Content { Good, Truncated, BadChecksum, Garbage };

// What a test can put on disk, all made from one image that differs from the template in a name.
struct HexFiles {
    std::string good;
    std::string truncated;   // ends halfway, without its end record
    std::string badChecksum; // one data record in the middle has a wrong checksum
    std::vector<uint8_t> image;

    [[nodiscard]] std::string Text(Content content) const
    {
        switch (content) {
        case Content::Good:
            return good;
        case Content::Truncated:
            return truncated;
        case Content::BadChecksum:
            return badChecksum;
        default:
            return "this is no image\n";
        }
    }
};

class LoadDataFileTest : public ::testing::Test, public test::TransferFixture {
protected:
    // Writes the good file through the model and puts the current image back to the template, so
    // a load that did not happen cannot pass for one that did.
    HexFiles MakeFiles()
    {
        CSpeicherManager& manager = SpeicherManager();
        HexFiles files;
        EXPECT_EQ(manager.SetName(0, kChangedName), 0);
        files.image = CurrentBytes();
        const std::filesystem::path native = folder.Path() / "made.hex";
        EXPECT_EQ(manager.SaveHex(FromNativePath(native.string()), nullptr), 0);
        EXPECT_EQ(manager.RebuildCurrentFromTemplate(), 0);
        EXPECT_NE(CurrentBytes(), files.image);
        files.good = test::ReadWholeFile(native);

        std::vector<std::string> lines = Lines(files.good);
        EXPECT_GT(lines.size(), 100u);
        const auto half = lines.begin() + static_cast<long>(lines.size() / 2);
        files.truncated = Joined(lines.begin(), half);
        // CR LF line ends: the checksum's last digit sits before the CR.
        std::string& middle = *half;
        char& digit = middle[middle.size() - 2];
        digit = digit == '0' ? '1' : '0';
        files.badChecksum = Joined(lines.begin(), lines.end());
        return files;
    }

    [[nodiscard]] std::string ProgramPath(const std::string& name) const
    {
        return JoinPath(folder.ProgramPath(), name);
    }

    test::ScratchFolder folder;
};

struct FileCase {
    const char* label;
    std::vector<std::pair<const char*, Content>> files;
    const char* chosen; // null: the dialog is cancelled
    bool loads;
    std::size_t boxCount;
    bool designBefore = true; // the model had a usable configuration before
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.label;
}

class LoadDataFileCaseTest : public LoadDataFileTest, public ::testing::WithParamInterface<FileCase> {};

// A load replaces the current image only with a whole, correct file; anything else leaves the
// configuration in the program as it was, still marked usable.
TEST_P(LoadDataFileCaseTest, FileButtonLoadsOnlyAGoodFile)
{
    const FileCase& c = GetParam();
    const HexFiles files = MakeFiles();
    for (const auto& [name, content] : c.files)
        folder.Write(name, files.Text(content));
    const std::vector<uint8_t> before = CurrentBytes();
    ASSERT_TRUE(DesignLoaded());
    if (!c.designBefore)
        SpeicherManager().ClearFlags(CSpeicherManager::kCentralDesignLoaded);
    ASSERT_FALSE(SpeicherManager().HasReadImage());

    Open({}, false);
    ASSERT_TRUE(GoTo(1));
    if (c.chosen != nullptr)
        choices->filesToOpen.push_back(ProgramPath(c.chosen));
    Click(Button(kFileButton));

    EXPECT_EQ(choices->filters, std::vector<std::string>{"Hex-File (*.hex)"});
    const std::vector<Message> shown = boxes.Messages();
    ASSERT_EQ(shown.size(), c.boxCount);
    const int entry = c.loads ? kTextFileLoaded : kTextLoadFailed;
    EXPECT_EQ(BoxTexts().back(), Entry(entry));
    EXPECT_EQ(shown.back().icon, c.loads ? MessageIcon::Information : MessageIcon::Error);
    EXPECT_EQ(LineText(kResultLine), Entry(c.loads ? kTextFileLoadedLine : kTextLoadFailed));
    EXPECT_EQ(DesignLoaded(), c.loads || c.designBefore);
    EXPECT_EQ(SpeicherManager().HasReadImage(), c.loads);
    if (c.loads) {
        EXPECT_EQ(CurrentBytes(), files.image);
        EXPECT_EQ(SpeicherManager().GetName(0, ImageCopy::Current), kChangedName);
    } else {
        EXPECT_EQ(CurrentBytes(), before);
    }
    EXPECT_TRUE(Button(kFileButton)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadDataFileCaseTest,
    ::testing::Values(
        // The name as chosen, not with ".hex" added once more.
        FileCase{"UpperCaseExtension", {{"DATA.HEX", Content::Good}, {"DATA.HEX.hex", Content::Garbage}}, "DATA.HEX",
                 true, 1},
        FileCase{"NoExtension", {{"image.hex", Content::Good}, {"image", Content::Garbage}}, "image", true, 1},
        FileCase{"Truncated", {{"cut.hex", Content::Truncated}}, "cut.hex", false, 1},
        FileCase{"BadChecksum", {{"sum.hex", Content::BadChecksum}}, "sum.hex", false, 1},
        FileCase{"Cancelled", {{"any.hex", Content::Good}}, nullptr, false, 1},
        // A failed load gives back the bit as it was, not a bit it never had.
        FileCase{"BadChecksumWithoutDesign", {{"sum.hex", Content::BadChecksum}}, "sum.hex", false, 1, false},
        FileCase{"GoodWithoutDesign", {{"good.hex", Content::Good}}, "good.hex", true, 1, false},
        // "DATA.TXT.hex" is read, which is missing: the open failure comes first.
        FileCase{"OtherExtension", {{"DATA.TXT", Content::Good}}, "DATA.TXT", false, 2}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.label); });

struct LayoutCase {
    const char* commandLine;
    bool templateShown;
    int fileLeft;
    int readLeft;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << '"' << c.commandLine << '"';
}

class LoadDataLayoutTest : public LoadDataFileTest, public ::testing::WithParamInterface<LayoutCase> {};

// The template button is for the factory only; when it is there it takes the first place.
TEST_P(LoadDataLayoutTest, TemplateButtonOnlyWithBossSwitch)
{
    Open(GetParam().commandLine, false);
    ASSERT_TRUE(GoTo(1));
    EXPECT_EQ(Button(kTemplateButton)->isVisible(), GetParam().templateShown);
    if (GetParam().templateShown) {
        EXPECT_EQ(Button(kTemplateButton)->x(), 160);
    }
    EXPECT_TRUE(Button(kFileButton)->isVisible());
    EXPECT_TRUE(Button(kReadButton)->isVisible());
    EXPECT_EQ(Button(kFileButton)->x(), GetParam().fileLeft);
    EXPECT_EQ(Button(kReadButton)->x(), GetParam().readLeft);
    EXPECT_EQ(Button(kFileButton)->y(), Button(kReadButton)->y());
}

INSTANTIATE_TEST_SUITE_P(Table, LoadDataLayoutTest,
                         ::testing::Values(LayoutCase{"", false, 160, 250}, LayoutCase{kBoss, true, 250, 340}));

TEST_F(LoadDataFileTest, TemplateButtonRebuildsTheCurrentImageAndDropsTheReadOne)
{
    CSpeicherManager& manager = SpeicherManager();
    ASSERT_EQ(manager.LoadHex(JoinPath(DataProgramFolder(), "samples\\Pellworth-Beispiel.hex"), nullptr), 0);
    ASSERT_TRUE(manager.HasReadImage());
    std::vector<uint8_t> templateBytes(CSpeicher::kSize);
    ASSERT_EQ(manager.templateImage()->Read(templateBytes.data(), 0, CSpeicher::kSize), 0);
    ASSERT_NE(CurrentBytes(), templateBytes);

    Open(kBoss, false);
    ASSERT_TRUE(GoTo(1));
    Click(Button(kTemplateButton));

    EXPECT_FALSE(manager.HasReadImage());
    EXPECT_EQ(CurrentBytes(), templateBytes);
    EXPECT_TRUE(boxes.Messages().empty());
}

// Reading needs a central; the file and the template need none.
TEST_F(LoadDataFileTest, ReadButtonWaitsForTheCentral)
{
    central->HangUp();
    Open(kBoss, false);
    ASSERT_TRUE(GoTo(1));
    ProcessEvents();
    EXPECT_FALSE(Button(kReadButton)->isEnabled());
    EXPECT_TRUE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kTemplateButton)->isEnabled());
    EXPECT_EQ(LineText(kStatusLine), ScreenText(0, 0));

    central->ComeBack();
    ASSERT_TRUE(WaitConnected());
    ProcessEvents();
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    EXPECT_NE(LineText(kStatusLine).find("sim:central"), std::string::npos) << LineText(kStatusLine);
}

std::vector<QWidget*> Everything(test::TransferFixture& f)
{
    std::vector<QWidget*> controls{f.Button(kTemplateButton), f.Button(kFileButton), f.Button(kReadButton)};
    for (QWidget* way : f.WaysOn())
        controls.push_back(way);
    return controls;
}

TEST_F(LoadDataFileTest, NothingCanBeStartedWhileTheReadRuns)
{
    Open(kBoss);
    ASSERT_TRUE(GoTo(1));
    for (QWidget* control : Everything(*this))
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // Late answers keep the job going while the controls are looked at.
    central->SetFault(FaultKind::Late, SimFaults::kAllFrames, 100);
    Click(Button(kReadButton));
    ASSERT_TRUE(dialog->DeviceLink().Context().IsSet(BUSY_READ));
    for (QWidget* control : Everything(*this))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextCentralRead)});
    for (QWidget* control : Everything(*this))
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

struct BeginCase {
    const char* label;
    FaultKind fault;
    int box;
};

void PrintTo(const BeginCase& c, std::ostream* os)
{
    *os << c.label;
}

class LoadDataBeginTest : public LoadDataFileTest, public ::testing::WithParamInterface<BeginCase> {};

// A file whose records leave a hole: the load asks first and takes it only on Yes.
class LoadDataGapTest : public LoadDataFileTest, public ::testing::WithParamInterface<MessageAnswer> {};

TEST_P(LoadDataGapTest, FileWithAHoleIsTakenOnlyWhenTheUserSaysYes)
{
    const HexFiles files = MakeFiles();
    std::vector<std::string> lines = Lines(files.good);
    // The segment record comes first: line 1 + 0x800 / 16 holds the row at 0x0800.
    lines.erase(lines.begin() + 1 + 0x800 / 16, lines.begin() + 1 + 0x800 / 16 + 4);
    folder.Write("hole.hex", Joined(lines.begin(), lines.end()));
    const std::vector<uint8_t> before = CurrentBytes();
    Open({}, false);
    ASSERT_TRUE(GoTo(1));
    choices->filesToOpen.push_back(ProgramPath("hole.hex"));
    boxes.Answer(GetParam());
    Click(Button(kFileButton));

    const std::vector<Message> shown = boxes.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(shown[0].text.find("0x0800..0x083F"), std::string::npos) << shown[0].text;
    const bool loads = GetParam() == MessageAnswer::Yes;
    EXPECT_EQ(BoxTexts().back(), Entry(loads ? kTextFileLoaded : kTextLoadFailed));
    EXPECT_EQ(SpeicherManager().HasReadImage(), loads);
    if (loads)
        EXPECT_EQ(SpeicherManager().GetName(0, ImageCopy::Current), kChangedName);
    else
        EXPECT_EQ(CurrentBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, LoadDataGapTest, ::testing::Values(MessageAnswer::Yes, MessageAnswer::No),
                         [](const auto& info) { return std::string(info.param == MessageAnswer::Yes ? "Yes" : "No"); });

// The screen's own begin exchange decides whether a read job starts at all.
TEST_P(LoadDataBeginTest, NoReadJobWithoutTheBeginAnswer)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    const std::string resultBefore = LineText(kResultLine);
    central->SetFault(GetParam().fault, 1);
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(GetParam().box)});
    EXPECT_EQ(central->CountReceived(CMD_BEGIN), 1u);
    EXPECT_EQ(central->CountReceived(CMD_READ_MEM), 0u);
    EXPECT_FALSE(SpeicherManager().HasReadImage());
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_EQ(LineText(kResultLine), resultBefore);
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, LoadDataBeginTest,
                         ::testing::Values(BeginCase{"WrongAnswer", FaultKind::WrongCommand, kTextNotReady},
                                           BeginCase{"NoAnswer", FaultKind::Silence, kTextNoAnswer}),
                         [](const ::testing::TestParamInfo<BeginCase>& info) { return std::string(info.param.label); });

// The job shows why it failed; the result line must not keep asking the user to wait.
TEST_F(LoadDataFileTest, AFailedReadJobSaysSoInTheResultLine)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    // The screen's begin is answered; every begin of the job gets a wrong answer.
    central->Faults().SetAfter(FaultKind::WrongCommand, 1);
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());

    ASSERT_FALSE(boxes.Messages().empty());
    EXPECT_EQ(boxes.Messages().back().icon, MessageIcon::Error);
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_EQ(LineText(kResultLine), Entry(kTextLoadFailed));
}

} // namespace
} // namespace quillon
