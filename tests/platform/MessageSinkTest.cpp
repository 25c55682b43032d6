/*
 * Tests how message boxes reach a sink. RecordingMessageSink records each Message and answers from
 * a queue of scripted answers. ScopedMessageSink and ScopedThreadMessageSink install a sink for a
 * scope, and the innermost installed one receives ShowError and ShowMessage. ConsoleMessageSink
 * writes the box text to a FILE and answers by its Questions setting without waiting for input.
 * The tests check the answer each button set gets, that scopes nest and hand back on exit, and
 * that a thread sink only catches boxes from its own thread.
 */
#include "ConsoleMessageSink.h"
#include "MessageSink.h"
#include "RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <thread>

#include <cstdio>
#include <string>
#include <vector>

namespace quillon {
namespace {

// Builds a question box that is not topmost, so only the text and the buttons vary between the
// recording tests.
Message Box(const char* text, MessageButtons buttons)
{
    return Message{text, "Frage", MessageIcon::Question, buttons, Topmost::No};
}

TEST(RecordingMessageSinkTest, AnswersFromTheScriptThenOkOrTheFallback)
{
    RecordingMessageSink sink;
    sink.Answer(MessageAnswer::Yes);
    sink.Answer(MessageAnswer::Retry);

    EXPECT_EQ(sink.Show(Box("1", MessageButtons::YesNo)), MessageAnswer::Yes);
    EXPECT_EQ(sink.Show(Box("2", MessageButtons::RetryCancel)), MessageAnswer::Retry);
    // The script is used up: plain boxes get OK, questions the fallback (Cancel unless set).
    EXPECT_EQ(sink.Show(Box("3", MessageButtons::Ok)), MessageAnswer::Ok);
    EXPECT_EQ(sink.Show(Box("4", MessageButtons::YesNoCancel)), MessageAnswer::Cancel);
    sink.SetFallback(MessageAnswer::No);
    EXPECT_EQ(sink.Show(Box("5", MessageButtons::YesNo)), MessageAnswer::No);

    // Texts lists every shown box in the order shown, whether it was answered from the script,
    // with Ok or with the fallback.
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// The script is matched by order alone, not by button set: the Ok scripted first goes to the Ok
// box and the No goes to the YesNo box.
TEST(RecordingMessageSinkTest, ScriptedAnswersGoToBoxesInTheirOrder)
{
    RecordingMessageSink sink;
    sink.Answer(MessageAnswer::Ok);
    sink.Answer(MessageAnswer::No);

    EXPECT_EQ(sink.Show(Box("error first", MessageButtons::Ok)), MessageAnswer::Ok);
    EXPECT_EQ(sink.Show(Box("question", MessageButtons::YesNo)), MessageAnswer::No);
}

// Clear empties both the record and the rest of the script, so the second scripted Yes is never
// used and the YesNo box afterwards falls back to Cancel.
TEST(RecordingMessageSinkTest, ClearForgetsBoxesAndScript)
{
    RecordingMessageSink sink;
    sink.Answer(MessageAnswer::Yes);
    (void)sink.Show(Box("a", MessageButtons::Ok));
    sink.Answer(MessageAnswer::Yes);
    sink.Clear();

    EXPECT_TRUE(sink.Messages().empty());
    EXPECT_EQ(sink.Show(Box("b", MessageButtons::YesNo)), MessageAnswer::Cancel);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"b"});
}

// Scoped sinks stack: the inner installation takes the boxes while it lives, and its destructor
// hands the outer sink back. ShowError sets the "Fehler..." caption, the error icon, a single Ok
// button and Topmost::Yes, while ShowMessage passes the caller's caption and buttons through with
// Topmost::No.
TEST(MessageSinkTest, ShowErrorGoesToTheInstalledSinkWithTheFixedCaption)
{
    RecordingMessageSink outer;
    const ScopedMessageSink installOuter(outer);
    {
        RecordingMessageSink inner;
        const ScopedMessageSink installInner(inner);
        ShowError("Fehler bei Daten\xFC" "bertragung.\n\nCode: 13");

        const std::vector<Message> boxes = inner.Messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Fehler bei Daten\xFC" "bertragung.\n\nCode: 13");
        EXPECT_EQ(boxes[0].caption, "Fehler...");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
        EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(boxes[0].topmost, Topmost::Yes);
    }
    // The inner sink is gone: boxes reach the outer one again.
    outer.Answer(MessageAnswer::Yes);
    EXPECT_EQ(ShowMessage("Weiter?", "Info...", MessageIcon::Question, MessageButtons::YesNo), MessageAnswer::Yes);
    const std::vector<Message> boxes = outer.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Info...");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes[0].topmost, Topmost::No);
}

// One parameter row: the button set of the box and the answers expected from a declining and from
// an agreeing console sink.
struct ConsoleCase {
    MessageButtons buttons;
    MessageAnswer declined;
    MessageAnswer agreed;
};

class ConsoleMessageSinkTest : public ::testing::TestWithParam<ConsoleCase> {};

// Both sinks write to the same temporary file, so it must hold the text twice, once per Show. The
// Windows-1252 text comes out as UTF-8, and the caption is not printed.
TEST_P(ConsoleMessageSinkTest, AnswersWithoutAskingAndPrintsUtf8)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ConsoleMessageSink declining(out);
    ConsoleMessageSink agreeing(out, ConsoleMessageSink::Questions::Agree);
    const Message box{"Ger\xE4t fehlt", "Fehler...", MessageIcon::Error, GetParam().buttons, Topmost::Yes};

    EXPECT_EQ(declining.Show(box), GetParam().declined);
    EXPECT_EQ(agreeing.Show(box), GetParam().agreed);

    std::rewind(out);
    // The buffer is zeroed and fread reads at most 63 bytes, and only the `length` bytes read are
    // compared.
    char printed[64] = {};
    const std::size_t length = std::fread(printed, 1, sizeof printed - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(printed, length), "Gerät fehlt\nGerät fehlt\n");
}

// Declining picks Cancel where the box has it, else No, else Ok; agreeing picks the affirmative
// button, which is Ok, Yes or Retry.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ConsoleMessageSinkTest,
    ::testing::Values(ConsoleCase{MessageButtons::Ok, MessageAnswer::Ok, MessageAnswer::Ok},
                      ConsoleCase{MessageButtons::OkCancel, MessageAnswer::Cancel, MessageAnswer::Ok},
                      ConsoleCase{MessageButtons::YesNo, MessageAnswer::No, MessageAnswer::Yes},
                      ConsoleCase{MessageButtons::YesNoCancel, MessageAnswer::Cancel, MessageAnswer::Yes},
                      ConsoleCase{MessageButtons::RetryCancel, MessageAnswer::Cancel, MessageAnswer::Retry}));

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// The thread sink catches only boxes shown on the thread that installed it. The other thread's box
// and the box shown after the scope ends both reach the process sink, and the other thread's text
// comes first because join waits for that thread.
TEST(ThreadMessageSinkTest, TakesTheBoxesOfItsOwnThreadOnly)
{
    RecordingMessageSink process;
    RecordingMessageSink thread;
    ScopedMessageSink scopedProcess(process);
    {
        ScopedThreadMessageSink scopedThread(thread);
        ShowError("from this thread");
        std::thread other([] { ShowError("from another thread"); });
        other.join();
    }
    ShowError("after the thread sink");
    EXPECT_EQ(thread.Texts(), std::vector<std::string>{"from this thread"});
    EXPECT_EQ(process.Texts(), (std::vector<std::string>{"from another thread", "after the thread sink"}));
}

} // namespace
} // namespace quillon
