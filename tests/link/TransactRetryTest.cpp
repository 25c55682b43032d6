/*
 * Tests TransactRetry, which repeats one exchange until the expected answer command comes or the
 * attempts run out. Answers are queued one per write on LinkFixture's scripted line. An attempt
 * answered with silence, a bad CRC or a wrong command costs one write. Cancel and a dead port stop
 * the attempts early.
 */
#include "LinkFixture.h"

#include <string>
#include <vector>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class TransactRetryTest : public LinkFixture {};

// Answers to the successive attempts; an empty answer is silence.
struct RetryCase {
    const char* name;
    std::vector<Bytes> answers;
    int status;
    std::size_t attempts;
};

class TransactRetryCaseTest : public LinkFixture, public ::testing::WithParamInterface<RetryCase> {};

Bytes Corrupt(Bytes frame)
{
    // Flips every bit of the last byte so that the frame's check fails.
    frame.back() ^= 0xFF;
    return frame;
}

TEST_P(TransactRetryCaseTest, RepeatsOnlyUntilAnAnswerArrives)
{
    for (const Bytes& answer : GetParam().answers)
        line->AnswerNextWrite(answer.empty() ? std::vector<ScriptedLine::Chunk>{} : std::vector<ScriptedLine::Chunk>{{0ms, answer}});
    const LinkPacket request = LinkPacket::Make(CMD_BEGIN);
    LinkPacket packet = request;
    EXPECT_EQ(TransactRetry(context, packet, CMD_BEGIN_OK), GetParam().status);
    EXPECT_EQ(line->Writes().size(), GetParam().attempts);
    for (const Bytes& written : line->Writes())
        EXPECT_EQ(written, request.Encode()); // every attempt sends the caller's frame again
    if (GetParam().status == kOk) {
        EXPECT_EQ(packet.command, CMD_BEGIN_OK);
    } else {
        // On failure the packet still holds the request, so the caller can send it again.
        EXPECT_EQ(packet.Encode(), request.Encode()); // the caller's packet is untouched
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TransactRetryCaseTest,
    ::testing::Values(RetryCase{"RightAtOnce", {Frame(CMD_BEGIN_OK)}, kOk, 1},
                      RetryCase{"WrongCommandThenRight", {Frame(CMD_ACK), Frame(CMD_BEGIN_OK)}, kOk, 2},
                      RetryCase{"WrongCommandAlways", std::vector<Bytes>(21, Frame(CMD_ACK)), kLinkWrongAnswer, 21},
                      RetryCase{"TwoSilentThenRight", {{}, {}, Frame(CMD_BEGIN_OK)}, kOk, 3},
                      RetryCase{"BadCrcThenRight", {Corrupt(Frame(CMD_BEGIN_OK)), Frame(CMD_BEGIN_OK)}, kOk, 2},
                      RetryCase{"RightAtTheLastAttempt", [] {
                                    // Twenty silent attempts come first, so the right answer
                                    // arrives only at the twenty-first and final attempt.
                                    std::vector<Bytes> answers(20);
                                    answers.push_back(Frame(CMD_BEGIN_OK));
                                    return answers;
                                }(), kOk, 21},
                      RetryCase{"NoAnswerAtAll", {}, kLinkTimeout, 21}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(TransactRetryTest, CountsTheFailedAttempts)
{
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    EXPECT_NE(TransactRetry(context, packet, CMD_BEGIN_OK), kOk);
    // The counter grows once per failed attempt, and with no answer at all every attempt fails.
    EXPECT_EQ(context.retryCounter.load(), kMaxAttempts);
}

TEST_F(TransactRetryTest, CancelStopsTheAttempts)
{
    line->OnRead([this] {
        // The flag is set while the third attempt reads. Its result is then reported as cancelled
        // and no fourth frame is written.
        if (line->Writes().size() == 3)
            context.SetFlags(CANCEL);
    });
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    EXPECT_EQ(TransactRetry(context, packet, CMD_BEGIN_OK), kLinkCancelled);
    EXPECT_EQ(line->Writes().size(), 3u);
}

TEST_F(TransactRetryTest, DeadPortEndsTheAttempts)
{
    line->OnRead([this] {
        if (line->Writes().size() == 2)
            line->HangUp();
    });
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    EXPECT_EQ(TransactRetry(context, packet, CMD_BEGIN_OK), kLinkPortError);
    EXPECT_EQ(line->Writes().size(), 2u);
}

} // namespace
} // namespace quillon::test
