/*
 * Tests how file names picked in dialogs are completed and confirmed. WithExtension is checked
 * against a table of names. ChooseFileToOpen and ChooseFileToSave are driven by QueuedChoices,
 * which hands out queued names and records each filter it is asked with. A RecordingMessageSink,
 * installed for the fixture's lifetime, captures replace questions and gives scripted answers. The
 * save tests check that a question appears only when the name to be written, extension added,
 * already exists, and that No or cancel yields an empty name.
 */
#include "FileChoice.h"

#include "MessageSink.h"
#include "Paths.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "TextEncoding.h"
#include "UserChoices.h"

#include <gtest/gtest.h>

#include <deque>

namespace quillon {
namespace {

struct ExtensionCase {
    const char* chosen;
    const char* extension;
    const char* expected;
};

// gtest calls this to name a case in its output, showing the chosen name and the extension instead
// of the struct's raw bytes.
void PrintTo(const ExtensionCase& c, std::ostream* os)
{
    *os << '"' << c.chosen << "\" + " << c.extension;
}

class WithExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(WithExtensionTest, KeepsTheExtensionInAnyCaseElseAppendsIt)
{
    EXPECT_EQ(WithExtension(GetParam().chosen, GetParam().extension), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithExtensionTest,
    ::testing::Values(ExtensionCase{"DATA.HEX", "hex", "DATA.HEX"}, ExtensionCase{"data.Hex", "hex", "data.Hex"},
                      ExtensionCase{"data.hex", "hex", "data.hex"},
                      ExtensionCase{"DATA.TXT", "hex", "DATA.TXT.hex"}, ExtensionCase{"image", "hex", "image.hex"},
                      // A dot in a folder name is no extension of the file.
                      ExtensionCase{"a.b\\image", "hex", "a.b\\image.hex"},
                      ExtensionCase{"a.hex\\image", "hex", "a.hex\\image.hex"},
                      ExtensionCase{"x.", "hex", "x..hex"},
                      // Only the whole last part counts: neither a longer nor a shorter one.
                      ExtensionCase{"data.hexx", "hex", "data.hexx.hex"},
                      ExtensionCase{"data.he", "hex", "data.he.hex"},
                      ExtensionCase{"data.hex.bak", "hex", "data.hex.bak.hex"},
                      ExtensionCase{"sensor.UWSHEX", "uwshex", "sensor.UWSHEX"},
                      ExtensionCase{"sensor.hex", "uwshex", "sensor.hex.uwshex"}));

// Answers the file dialogs from queues; an empty queue cancels.
class QueuedChoices : public UserChoices {
public:
    // Both dialog kinds go through Next, so files and filters form one combined sequence across
    // open and save calls.
    std::string FileToOpen(const std::string& filter) override { return Next(filter); }
    std::string FileToSave(const std::string& filter, const std::string&) override { return Next(filter); }
    // The other questions are never answered by this fake; each returns nullopt.
    std::optional<uint32_t> PartsToWrite(uint32_t) override { return std::nullopt; }
    std::optional<std::string> SensorCode(const std::vector<std::string>&, const std::string&,
                                          const std::string&) override
    {
        return std::nullopt;
    }

    std::deque<std::string> files;
    std::vector<std::string> filters;

private:
    // The filter is recorded even when the queue is empty, so a test can count how many dialogs
    // were opened, including cancelled ones.
    std::string Next(const std::string& filter)
    {
        filters.push_back(filter);
        if (files.empty())
            return {};
        std::string file = files.front();
        files.pop_front();
        return file;
    }
};

constexpr char kFilter[] = "Hex-File (*.hex)";
constexpr char kQuestion[] = "Replace %s?";
constexpr char kCaption[] = "Question";

class FileChoiceTest : public ::testing::Test {
protected:
    // No is the sink's fallback, so a question the test did not script declines the replacement.
    FileChoiceTest() { boxes.SetFallback(MessageAnswer::No); }

    // The program form of a name in the scratch folder.
    [[nodiscard]] std::string ProgramPath(const std::string& name) const
    {
        return JoinPath(folder.ProgramPath(), name);
    }
    // Every save uses the same filter, extension, suggested name, question and caption; the %s in
    // kQuestion takes the file name, which the checks rebuild as "Replace " + name + "?".
    [[nodiscard]] std::string Save() { return ChooseFileToSave(choices, kFilter, "hex", "suggested.hex", kQuestion, kCaption); }

    test::ScratchFolder folder;
    RecordingMessageSink boxes;
    // Declared after boxes, so it is built after the sink it installs and destroyed before it.
    ScopedMessageSink installed{boxes};
    QueuedChoices choices;
};

TEST_F(FileChoiceTest, OpenAppliesTheExtensionRuleAndCancelGivesNothing)
{
    choices.files = {ProgramPath("image"), ProgramPath("DATA.HEX")};
    // "image" gets ".hex" appended, "DATA.HEX" is kept, and the third call finds the queue empty
    // and returns "".
    EXPECT_EQ(ChooseFileToOpen(choices, kFilter, "hex"), ProgramPath("image.hex"));
    EXPECT_EQ(ChooseFileToOpen(choices, kFilter, "hex"), ProgramPath("DATA.HEX"));
    EXPECT_EQ(ChooseFileToOpen(choices, kFilter, "hex"), "");
    EXPECT_EQ(choices.filters, std::vector<std::string>(3, kFilter));
    EXPECT_TRUE(boxes.Messages().empty());
}

// Only the name that will really be written counts: a file of the name as typed is no reason to ask.
TEST_F(FileChoiceTest, NewFileIsTakenWithoutQuestion)
{
    folder.Write("new", "x");
    choices.files = {ProgramPath("new")};
    // "new" exists but "new.hex" does not, so the name is taken and no question is shown.
    EXPECT_EQ(Save(), ProgramPath("new.hex"));
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(FileChoiceTest, CancelGivesNothingWithoutQuestion)
{
    folder.Write("old.hex", "x");
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(choices.filters, std::vector<std::string>{kFilter});
    EXPECT_TRUE(boxes.Messages().empty());
}

// The question is about the name the caller will really write, extension added, as the user
// knows it on this system.
TEST_F(FileChoiceTest, ExistingFileIsReplacedOnlyAfterYes)
{
    const std::filesystem::path native = folder.Write("old.hex", "x");
    // The same name is queued twice: Yes returns it with the extension, No returns empty, and the
    // file keeps "x" because choosing never writes.
    choices.files = {ProgramPath("old"), ProgramPath("old")};
    boxes.Answer(MessageAnswer::Yes);
    EXPECT_EQ(Save(), ProgramPath("old.hex"));
    boxes.Answer(MessageAnswer::No);
    EXPECT_EQ(Save(), "");

    const std::vector<Message> asked = boxes.Messages();
    ASSERT_EQ(asked.size(), 2u);
    for (const Message& message : asked) {
        // The question shows the native path of the existing file, not its program form.
        EXPECT_EQ(message.text, "Replace " + native.string() + "?");
        EXPECT_EQ(message.caption, kCaption);
        EXPECT_EQ(message.icon, MessageIcon::Question);
        EXPECT_EQ(message.buttons, MessageButtons::YesNo);
    }
    EXPECT_EQ(test::ReadWholeFile(native), "x");
}

TEST_F(FileChoiceTest, QuestionCarriesAnUtf8NameAsWindows1252)
{
    const std::filesystem::path native = folder.Write("Müll.hex", "x");
    choices.files = {ProgramPath("Müll.hex")};
    boxes.Answer(MessageAnswer::Yes);
    EXPECT_EQ(Save(), ProgramPath("Müll.hex"));
    const std::vector<Message> asked = boxes.Messages();
    ASSERT_EQ(asked.size(), 1u);
    // The name in the question passes through Utf8ToWindows1252; the find confirms that the
    // converted bytes really appear in the text.
    EXPECT_EQ(asked[0].text, "Replace " + Utf8ToWindows1252(native.string()) + "?");
    EXPECT_NE(asked[0].text.find("M\xFCll.hex"), std::string::npos);
}

} // namespace
} // namespace quillon
