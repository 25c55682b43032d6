/*
 * Runs a full CDeviceLink against a simulated central in virtual time. The scripted driver lists
 * one adapter whose port name kSimPort is opened as an in-process port to the central, so
 * discovery, retried exchanges, telegrams and the listen thread all talk to the simulation. The
 * central's fault settings inject silence, wrong commands, bad CRCs, split or late answers and
 * floods. Its record of received frames gives the attempt counts, and each test works on the
 * link's own context after Connect has cleared what discovery sent.
 */
#include "CDeviceLink.h"
#include "InProcessPort.h"
#include "LinkExchange.h"
#include "LinkMessages.h"
#include "ListenThread.h"
#include "RecordingMessageSink.h"
#include "RecordingTarget.h"
#include "ScriptedDriver.h"
#include "SimCentral.h"

#include <gtest/gtest.h>

#include <string>

// The link against the simulated central, in virtual time.
namespace quillon::test {
namespace {

using namespace std::chrono_literals;

const std::string kSimPort = "sim:central";
const uint8_t kBlind[3] = {0x41, 0x1A, 0x01};

class SimLinkTest : public ::testing::Test {
protected:
    SimLinkTest()
    {
        // One adapter, with kSimPort as its port and the other fields at their defaults, so
        // discovery has exactly one candidate.
        auto scripted = std::make_unique<ScriptedDriver>(clock, std::vector<ScriptedDriver::Adapter>{{kSimPort}});
        link = std::make_unique<CDeviceLink>(
            std::move(scripted),
            [this](const std::string& name) -> std::unique_ptr<SerialPort> {
                return std::make_unique<InProcessPort>(central, name);
            },
            clock, locks);
        // Init is checked in the constructor, so a failing Init fails every test of the fixture.
        EXPECT_EQ(link->Init(&target), kOk);
    }

    [[nodiscard]] LinkContext& Context() { return link->Context(); }

    void Connect()
    {
        ASSERT_EQ(link->FindAdapter(), kOk);
        // Forgets discovery's frames, so the counts in a test see only its own exchanges.
        central.ClearReceived();
    }

    // Members are built in declaration order and destroyed in reverse, so link is torn down before
    // the central, clock and target it was given.
    VirtualClock clock;
    SimCentral central{clock};
    LinkLocks locks;
    RecordingMessageSink sink;
    ScopedMessageSink scopedSink{sink};
    RecordingTarget target{clock};
    std::unique_ptr<CDeviceLink> link;
};

TEST_F(SimLinkTest, DiscoveryProbesTheCentral)
{
    ASSERT_EQ(link->FindAdapter(), kOk);
    EXPECT_TRUE(Context().IsSet(PORT_OPEN));
    EXPECT_EQ(link->PortName(), kSimPort);
    // Discovery takes the adapter after a single probe to the central.
    EXPECT_EQ(central.CountReceived(CMD_PROBE), 1u);
}

TEST_F(SimLinkTest, SilentCentralIsNotTaken)
{
    // With the central silent, the probe goes unanswered and no port is kept.
    central.Faults().Set(FaultKind::Silence);
    EXPECT_EQ(link->FindAdapter(), kFailed);
    EXPECT_FALSE(Context().HasPort());
}

// The fault and how many frames it covers, its value, the expected status, and the range of BEGIN
// frames the central may receive.
struct FaultCase {
    const char* name;
    FaultKind kind;
    int frames;
    int value;
    int status;
    std::size_t minAttempts;
    std::size_t maxAttempts;
};

class SimFaultTest : public SimLinkTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SimFaultTest, BeginExchangeUnderFaults)
{
    Connect();
    central.Faults().Set(GetParam().kind, GetParam().frames, GetParam().value);
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    EXPECT_EQ(TransactRetry(Context(), packet, CMD_BEGIN_OK), GetParam().status);
    // A range is given where the fault's timing decides how many attempts are needed before one
    // succeeds.
    EXPECT_GE(central.CountReceived(CMD_BEGIN), GetParam().minAttempts);
    EXPECT_LE(central.CountReceived(CMD_BEGIN), GetParam().maxAttempts);
    // Once the fault is over, the next exchange works: nothing of the bad ones is left behind.
    central.Faults().ClearAll();
    LinkPacket next = LinkPacket::Make(CMD_BEGIN);
    EXPECT_EQ(TransactRetry(Context(), next, CMD_BEGIN_OK), kOk);
}

// The attempt counts show that TransactRetry stops after 21 BEGIN frames when none succeeds, and
// that each unheard, wrong or corrupt answer costs one attempt. None is Late over 0 frames, so no
// fault at all. The Split and Late values lie on either side of the gap and wait limits in
// ReceiveFrameTest, so only the long ones cost a retry.
INSTANTIATE_TEST_SUITE_P(
    Faults, SimFaultTest,
    ::testing::Values(FaultCase{"None", FaultKind::Late, 0, 0, kOk, 1, 1},
                      FaultCase{"TwoUnheard", FaultKind::Silence, 2, 0, kOk, 3, 3},
                      FaultCase{"NeverHeard", FaultKind::Silence, SimFaults::kAllFrames, 0, kLinkTimeout, 21, 21},
                      FaultCase{"WrongCommandOnce", FaultKind::WrongCommand, 1, 0, kOk, 2, 2},
                      FaultCase{"WrongCommandAlways", FaultKind::WrongCommand, SimFaults::kAllFrames, 0, kLinkWrongAnswer, 21, 21},
                      FaultCase{"OneBadCrc", FaultKind::BadCrc, 1, 0, kOk, 2, 2},
                      FaultCase{"SplitWithShortGaps", FaultKind::Split, SimFaults::kAllFrames, 20, kOk, 1, 1},
                      FaultCase{"SplitWithLongGapOnce", FaultKind::Split, 1, 80, kOk, 2, 21},
                      FaultCase{"LateInBudget", FaultKind::Late, SimFaults::kAllFrames, 300, kOk, 1, 1},
                      FaultCase{"LateBeyondBudgetOnce", FaultKind::Late, 1, 700, kOk, 2, 21},
                      FaultCase{"AnswerFollowedByFlood", FaultKind::Flood, 1, 30, kOk, 1, 1}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A telegram that comes before the answer reaches the screens through the queue, as the listen
// thread would have handed it on, and costs the exchange nothing.
TEST_F(SimLinkTest, ATelegramBeforeTheAnswerGoesToTheQueue)
{
    Connect();
    LinkPacket telegramFrame;
    telegramFrame.command = CMD_TELEGRAM;
    telegramFrame.length = telegram::kLength;
    telegramFrame.data[telegram::kGroup] = 0x0F;
    telegramFrame.data[telegram::kCommand] = 0x60;
    // The telegram is due 1 ms from now, ahead of the central's answer to the BEGIN below.
    central.SendUnsolicited(telegramFrame, clock.Now() + 1ms);
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    ASSERT_EQ(TransactRetry(Context(), packet, CMD_BEGIN_OK), kOk);
    // The telegram cost no retry: one BEGIN was enough.
    EXPECT_EQ(central.CountReceived(CMD_BEGIN), 1u);
    LinkPacket queued;
    ASSERT_EQ(link->PopFrame(queued), kOk);
    EXPECT_EQ(queued.Encode(), telegramFrame.Encode());
}

TEST_F(SimLinkTest, HangUpClosesThePort)
{
    Connect();
    central.HangUp();
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    // The hang-up surfaces as a port error rather than as a timeout after retries, and the port is
    // released.
    EXPECT_EQ(TransactRetry(Context(), packet, CMD_BEGIN_OK), kLinkPortError);
    EXPECT_FALSE(Context().HasPort());
    EXPECT_FALSE(Context().IsSet(PORT_OPEN));
    EXPECT_EQ(link->PortName(), "");
}

struct TelegramCase {
    const char* name;
    const uint8_t* code;
    int mode;
    int status;
};

const uint8_t kNobody[3] = {0x01, 0x02, 0x03};

class SimTelegramTest : public SimLinkTest, public ::testing::WithParamInterface<TelegramCase> {};

TEST_P(SimTelegramTest, StatusRequestToADevice)
{
    Connect();
    EXPECT_EQ(SendTelegram(Context(), 0x0F, 0x40, GetParam().mode, nullptr, GetParam().code, nullptr),
              GetParam().status);
    // Whatever the outcome, exactly one telegram reaches the central, so a silent device is not
    // retried.
    EXPECT_EQ(central.CountReceived(CMD_TELEGRAM), 1u);
}

// Only mode 0 waits for the device, so nobody answering times out in mode 0 and passes in mode 1.
INSTANTIATE_TEST_SUITE_P(Devices, SimTelegramTest,
                         ::testing::Values(TelegramCase{"DeviceAcknowledges", kBlind, 0, kOk},
                                           TelegramCase{"NobodyThere", kNobody, 0, kLinkTimeout},
                                           TelegramCase{"NobodyThereNoAcknowledgeWanted", kNobody, 1, kOk}),
                         [](const ::testing::TestParamInfo<TelegramCase>& info) { return std::string(info.param.name); });

TEST_F(SimLinkTest, ListenThreadQueuesTheCentralsOwnFramesUntilHangUp)
{
    // Five key frames are sent, one each at 1000, 1300, 1600, 1900 and 2200 ms, all before the
    // hang-up from 3000 ms on.
    for (int i = 0; i < 5; ++i)
        central.SendUnsolicited(LinkPacket::Make(CMD_KEY, {static_cast<uint8_t>(i)}), Milliseconds(1000 + 300 * i));
    central.HangUpBetween(3000ms, std::nullopt);
    // ListenThread returns kOk after the hang-up. The messages show one search, one find, one
    // queue notice per frame and a restart.
    EXPECT_EQ(ListenThread(Context()), kOk);
    EXPECT_EQ(target.Messages(), (std::vector<uint32_t>{MSG_LINK_SEARCHING, MSG_LINK_FOUND, MSG_FRAMES_QUEUED,
                                                        MSG_FRAMES_QUEUED, MSG_FRAMES_QUEUED, MSG_FRAMES_QUEUED,
                                                        MSG_FRAMES_QUEUED, MSG_LINK_RESTART}));
    LinkPacket packet;
    // Frames come out of the queue in the order the central sent them.
    for (uint8_t i = 0; i < 5; ++i) {
        ASSERT_EQ(link->PopFrame(packet), kOk);
        EXPECT_EQ(packet.command, CMD_KEY);
        EXPECT_EQ(packet.data[0], i);
    }
    EXPECT_FALSE(Context().HasPort());
}

} // namespace
} // namespace quillon::test
