#include "LinkFixture.h"
#include "TestSupport.h"

#include <cstdlib>
#include <regex>
#include <sstream>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class FrameTraceTest : public LinkFixture {};

TEST_F(FrameTraceTest, AppendsEveryFrameWithTimeAndDirection)
{
    ScratchFolder folder;
    const std::string file = (folder.Path() / "trace.txt").string();
    folder.Write("trace.txt", "earlier line\n");
    context.trace.Open(file);
    clock.Advance(1234ms);
    line->AnswerNextWrite(Frame(CMD_ACK), 5ms);
    LinkPacket packet = LinkPacket::Make(CMD_PROBE);
    ASSERT_EQ(Transact(context, packet), kOk);
    // Received: the head at the first poll 30 ms after sending, the rest one poll later.
    EXPECT_EQ(Lines(ReadWholeFile(file)),
              (std::vector<std::string>{"earlier line", "1234 PC> 01 00 90 01", "1274 PC< 02 00 60 01"}));
}

TEST_F(FrameTraceTest, IsSwitchedOnByTheEnvironment)
{
    ScratchFolder folder;
    const std::string file = (folder.Path() / "env-trace.txt").string();
    ::setenv("QUILLON_TRACE", file.c_str(), 1);
    LinkContext traced(clock, locks);
    ::unsetenv("QUILLON_TRACE");
    LinkContext plain(clock, locks);
    EXPECT_TRUE(traced.trace.Enabled());
    EXPECT_FALSE(plain.trace.Enabled());
    const uint8_t bytes[] = {0x0A, 0x00, 0xA0, 0x06};
    traced.trace.Record(7ms, FrameDirection::Received, bytes, sizeof bytes);
    // Received: the head at the first poll 30 ms after sending, the rest one poll later.
    EXPECT_EQ(Lines(ReadWholeFile(file)), (std::vector<std::string>{"7 PC< 0A 00 A0 06"}));
}

} // namespace
} // namespace quillon::test
