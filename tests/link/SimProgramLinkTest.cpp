// The link as the program runs it, in real time: the simulator on a pseudo-terminal, found through
// QUILLON_PORTS by the machine's adapter discovery, probed, listened to, unplugged and found again.
#include "CDeviceLink.h"
#include "LinkMessages.h"
#include "ListenThreadRunner.h"
#include "RecordingTarget.h"
#include "SimProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

// Generous: the waits below end as soon as the awaited message is there.
constexpr auto kPatience = 15s;

class ScopedPorts {
public:
    explicit ScopedPorts(const std::string& value) { ::setenv("QUILLON_PORTS", value.c_str(), 1); }
    ~ScopedPorts() { ::unsetenv("QUILLON_PORTS"); }
};

bool WaitFor(const RecordingTarget& target, uint32_t message, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (target.Count(message) < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(SimProgramLinkTest, FindsTheSimulatorListensAndFindsItAgainAfterItWasUnplugged)
{
    ASSERT_TRUE(std::filesystem::exists(kSimProgram)) << kSimProgram << " is not built";
    ScratchFolder folder;
    const std::string linkPath = (folder.Path() / "central").string();
    SimProcess sim({"--link", linkPath, "--unsolicited", "200", "--hangup-after", "2500", "--return-after", "500"});
    ASSERT_FALSE(sim.ReadLine().empty()) << "the simulator did not start";
    ScopedPorts ports(linkPath);

    RecordingTarget target(RealClock());
    CDeviceLink link;
    ASSERT_EQ(link.Init(&target), 0);
    ListenThreadRunner listener(link.Context());
    listener.Start();

    ASSERT_TRUE(WaitFor(target, MSG_LINK_FOUND, 1)) << "discovery did not find the simulator";
    EXPECT_NE(link.PortName().find("/"), std::string::npos);
    ASSERT_TRUE(WaitFor(target, MSG_FRAMES_QUEUED, 1)) << "no unsolicited frame reached the queue";
    LinkPacket frame;
    ASSERT_EQ(link.PopFrame(frame), 0);
    EXPECT_EQ(frame.length, 18) << "unsolicited frames are radio telegrams";

    ASSERT_TRUE(WaitFor(target, MSG_LINK_RESTART, 1)) << "the hang-up was not noticed";
    listener.Start(); // as the main dialog does on MSG_LINK_RESTART
    ASSERT_TRUE(WaitFor(target, MSG_LINK_FOUND, 2)) << "the simulator was not found again";
    EXPECT_EQ(target.Count(MSG_LINK_SEARCHING), 2);

    listener.Stop();
    EXPECT_EQ(target.Messages().back(), MSG_LINK_STOPPED);
}

} // namespace
} // namespace quillon::test
