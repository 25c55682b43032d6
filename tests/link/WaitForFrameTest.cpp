/*
 * Tests WaitForFrame, which listens until a frame with the given mode, group and command arrives.
 * It makes up to five receptions of 500 ms with 50 ms pauses between them. Frames that do not
 * match are consumed without costing a reception. The line and clock come from LinkFixture, and
 * arrival times are set on the virtual clock.
 */
#include "LinkFixture.h"

#include <string>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class WaitForFrameTest : public LinkFixture {};

// A device's answer telegram: byte 0 = mode, byte 5 = group, byte 6 = command.
Bytes Telegram(uint8_t mode, uint8_t group, uint8_t command, uint8_t frameCommand = CMD_TELEGRAM)
{
    return Frame(frameCommand, {mode, 0x12, 0x34, 0x56, 0, group, command, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

TEST_F(WaitForFrameTest, IgnoresAnyNumberOfOtherFramesWithoutUsingTheBudget)
{
    // Other devices keep talking for 8 s, far beyond the 2.7 s the wait gives to silence.
    for (int i = 0; i < 20; ++i)
        line->Arrive(Milliseconds(400 * i), Telegram(0, 0x0F, static_cast<uint8_t>(i)));
    line->Arrive(8000ms, Telegram(2, 0x0F, 0x40));
    LinkPacket packet;
    ASSERT_EQ(WaitForFrame(context, packet, 2, 0x0F, 0x40), kOk);
    EXPECT_EQ(packet.data[6], 0x40);
    // Nothing is left waiting, so all twenty other frames were read and thrown away.
    EXPECT_EQ(line->Pending(), 0u);
}

TEST_F(WaitForFrameTest, MatchesOnDataBytesNotOnTheCommand)
{
    line->Arrive(0ms, Telegram(0, 0x0F, 0x40));           // wrong byte 0
    line->Arrive(0ms, Telegram(2, 0x10, 0x40));           // wrong group
    line->Arrive(0ms, Telegram(2, 0x0F, 0x41));           // wrong command
    // Only data bytes 0, 5 and 6 are compared, so a key frame with the right bytes is taken.
    line->Arrive(0ms, Telegram(2, 0x0F, 0x40, CMD_KEY)); // any frame command
    LinkPacket packet;
    ASSERT_EQ(WaitForFrame(context, packet, 2, 0x0F, 0x40), kOk);
    EXPECT_EQ(packet.command, CMD_KEY);
}

struct ArrivalCase {
    const char* name;
    Milliseconds arrival;
    int status;
};

class WaitForFrameBudgetTest : public LinkFixture, public ::testing::WithParamInterface<ArrivalCase> {};

// Five receptions of 500 ms with four pauses of 50 ms: the last one listens from 2200 to 2700 ms.
TEST_P(WaitForFrameBudgetTest, GivesUpAfterFiveFailedReceptions)
{
    line->Arrive(GetParam().arrival, Telegram(2, 0x18, 0x02));
    LinkPacket packet;
    EXPECT_EQ(WaitForFrame(context, packet, 2, 0x18, 0x02), GetParam().status);
    if (GetParam().status != kOk) {
        EXPECT_GE(Elapsed(), 2700ms);
        EXPECT_LT(Elapsed(), 2800ms);
    }
}

// The receptions start at 0, 550, 1100, 1650 and 2200 ms. 700 ms falls into the second (550–1050),
// 2600 ms into the fifth (2200–2700), and 2800 ms comes after the last one has ended.
INSTANTIATE_TEST_SUITE_P(Arrivals, WaitForFrameBudgetTest,
                         ::testing::Values(ArrivalCase{"AtOnce", 0ms, kOk},
                                           ArrivalCase{"InTheSecondReception", 700ms, kOk},
                                           ArrivalCase{"InTheFifthReception", 2600ms, kOk},
                                           ArrivalCase{"TooLate", 2800ms, kLinkTimeout}),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

TEST_F(WaitForFrameTest, PortErrorIsAFailure)
{
    line->Arrive(0ms, Telegram(0, 0x0F, 0x40));
    line->OnRead([this] {
        if (clock.Now() - start >= 300ms)
            line->HangUp();
    });
    LinkPacket packet;
    EXPECT_EQ(WaitForFrame(context, packet, 2, 0x0F, 0x40), kLinkPortError);
    EXPECT_FALSE(context.HasPort());
}

TEST_F(WaitForFrameTest, CancelEndsTheWaitWithSuccessForTheCallerToCheck)
{
    line->OnRead([this] {
        if (clock.Now() - start >= 1000ms)
            context.SetFlags(CANCEL);
    });
    LinkPacket packet;
    EXPECT_EQ(WaitForFrame(context, packet, 2, 0x0F, 0x40), kOk);
    EXPECT_LE(Elapsed(), 1060ms);
    // The wait returns kOk even when cancelled, so callers must check Cancelled() and not take the
    // packet as the answer.
    EXPECT_TRUE(context.Cancelled());
}

} // namespace
} // namespace quillon::test
