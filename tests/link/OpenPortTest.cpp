/*
 * Tests CDeviceLink::OpenPort, which opens a named port, writes one probe frame and keeps the port
 * only if an intact acknowledgement comes back. In every other case it restores the port's
 * settings and closes it. Further tests cover names that cannot be opened, replacing an open port,
 * Init without an owner, and closing the port when the link is destroyed.
 */
#include "DiscoveryFixture.h"

#include <string>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

const std::string kPort = "/dev/ttyUSB0";

struct ProbeCase {
    const char* name;
    // These are the bytes the scripted line sends back after the probe; empty means no answer.
    Bytes answer;
    bool accepted;
};

class OpenPortProbeTest : public DiscoveryFixture, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(OpenPortProbeTest, KeepsOnlyAPortThatAcknowledgesTheProbe)
{
    const auto line = Line(kPort, GetParam().answer);
    EXPECT_EQ(link->OpenPort(&target, kPort), GetParam().accepted ? kOk : kFailed);
    // Exactly one write, the probe frame, whatever the answer.
    EXPECT_EQ(line->Writes(), (std::vector<Bytes>{{0x01, 0x00, 0x90, 0x01}}));
    EXPECT_EQ(Context().HasPort(), GetParam().accepted);
    EXPECT_EQ(link->PortName(), GetParam().accepted ? kPort : "");
    // A device that is not the central is left as it was configured, and closed.
    EXPECT_EQ(line->Restores(), GetParam().accepted ? 0 : 1);
    EXPECT_EQ(line->Closes(), GetParam().accepted ? 0 : 1);
}

Bytes SwappedCrc(Bytes frame)
{
    // Swaps the last two bytes of the four-byte acknowledgement. The BadCrc case expects the
    // result to be refused.
    std::swap(frame[2], frame[3]);
    return frame;
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenPortProbeTest,
                         ::testing::Values(ProbeCase{"Acknowledged", Frame(CMD_ACK), true},
                                           ProbeCase{"Silent", {}, false},
                                           ProbeCase{"OtherCommand", Frame(CMD_BEGIN_OK), false},
                                           ProbeCase{"BadCrc", SwappedCrc(Frame(CMD_ACK)), false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST_F(OpenPortProbeTest, PortsThatCannotBeOpenedFail)
{
    // An empty name fails without any attempt to open it, since opened lists only /dev/missing.
    EXPECT_EQ(link->OpenPort(&target, ""), kFailed);
    EXPECT_EQ(link->OpenPort(&target, "/dev/missing"), kFailed);
    EXPECT_EQ(opened, (std::vector<std::string>{"/dev/missing"}));
    EXPECT_FALSE(Context().HasPort());
}

TEST_F(OpenPortProbeTest, OpeningAnotherPortClosesTheOldOne)
{
    const auto first = Line(kPort);
    const auto second = Line("/dev/ttyACM0");
    ASSERT_EQ(link->OpenPort(&target, kPort), kOk);
    ASSERT_EQ(link->OpenPort(&target, "/dev/ttyACM0"), kOk);
    // Opening a second port closes the old line once and leaves the new one open.
    EXPECT_EQ(first->Closes(), 1);
    EXPECT_EQ(second->Closes(), 0);
    EXPECT_EQ(link->PortName(), "/dev/ttyACM0");
}

TEST_F(OpenPortProbeTest, InitNeedsAnOwner)
{
    EXPECT_EQ(link->Init(nullptr), kFailed);
}

TEST_F(OpenPortProbeTest, DestructionCancelsAndClosesThePort)
{
    const auto line = Line(kPort);
    ASSERT_EQ(link->OpenPort(&target, kPort), kOk);
    // Destroying the link closes its open port once.
    link.reset();
    EXPECT_EQ(line->Closes(), 1);
}

} // namespace
} // namespace quillon::test
