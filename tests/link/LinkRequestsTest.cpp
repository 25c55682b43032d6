/*
 * Drives LinkRequests. Submit returns a ticket, the owner gets MSG_LINK_ANSWER when the request is
 * done, and the answer itself stays stored until TakeAnswer fetches it. The fixture wires a
 * LinkContext to a SimCentral through an in-process port, so the test can check afterwards what
 * the central received. The header refresh exchange is also tested on its own, and a table checks
 * what it leaves behind in the central when a frame fails.
 */
#include "CDeviceLink.h"
#include "CentralExchanges.h"
#include "InProcessPort.h"
#include "LinkRequests.h"
#include "RecordingTarget.h"
#include "SimCentral.h"
#include "SimMemory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

// The window's requests to the link, served by one worker against the simulated central.
namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class LinkRequestsTest : public ::testing::Test {
protected:
    LinkRequestsTest()
    {
        // Answers are posted to the owner, so the recording target is what WaitForAnswers counts.
        context.owner = &target;
        context.InstallPort(std::make_unique<InProcessPort>(central, "sim:central"));
        context.SetFlags(PORT_OPEN);
    }

    // Waits (real time) until `count` answers were posted.
    bool WaitForAnswers(int count)
    {
        // 5000 tries, 1 ms apart, cap the wait near five seconds of real time. The virtual clock
        // does not drive this loop.
        for (int i = 0; i < 5000; ++i) {
            if (target.Count(MSG_LINK_ANSWER) >= count)
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    LinkAnswer Take(uint32_t ticket)
    {
        // A failed take is reported, but a default answer is still returned so the caller's checks
        // run.
        LinkAnswer answer;
        EXPECT_TRUE(requests.TakeAnswer(ticket, answer));
        return answer;
    }

    VirtualClock clock;
    SimCentral central{clock};
    LinkLocks locks;
    LinkContext context{clock, locks};
    RecordingTarget target{clock};
    // Declared last because members start in declaration order and LinkRequests needs the context
    // already built.
    LinkRequests requests{context};
};

TEST_F(LinkRequestsTest, RequestsRunInTheirOrderAndEachAnswerIsTakenOnce)
{
    // Submit takes the asker, a topic and the exchange to run. The asker and topic come back
    // unchanged in the answer, as the checks on asker 8 and topic 1 show.
    const uint32_t begin = requests.Submit(8, 1, BeginExchange);
    const uint32_t restart = requests.Submit(8, 2, RestartExchange);
    ASSERT_TRUE(WaitForAnswers(2));

    EXPECT_NE(begin, restart);
    EXPECT_EQ(requests.Pending(), 2) << "answers wait until the window takes them";
    const LinkAnswer first = Take(begin);
    EXPECT_EQ(first.status, kOk);
    EXPECT_EQ(first.topic, 1u);
    EXPECT_EQ(first.asker, 8);
    EXPECT_EQ(first.packet.command, CMD_BEGIN_OK);
    EXPECT_EQ(Take(restart).packet.command, CMD_ACK);
    LinkAnswer again;
    // The first take consumes a ticket, so taking it again fails.
    EXPECT_FALSE(requests.TakeAnswer(begin, again));
    EXPECT_EQ(requests.Pending(), 0);
    ASSERT_EQ(central.Received().size(), 2u);
    EXPECT_EQ(central.Received()[0].packet.command, CMD_BEGIN);
    EXPECT_EQ(central.Received()[1].packet.command, CMD_RESTART);
}

TEST_F(LinkRequestsTest, ARunningJobMakesARequestBusyAndNothingIsSent)
{
    std::promise<void> held;
    std::promise<void> release;
    std::thread job([&] {
        // Holding locks.job stands for a running job. The request must then be answered as busy
        // without sending a frame.
        std::lock_guard lock(locks.job);
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    const uint32_t ticket = requests.Submit(1, 1, BeginExchange);
    const bool answered = WaitForAnswers(1);
    // The job is released before the ASSERT. Otherwise a failed wait would return with the thread
    // still blocked and joinable, and destroying it would terminate the program.
    release.set_value();
    job.join();

    ASSERT_TRUE(answered);
    EXPECT_EQ(Take(ticket).status, kLinkBusy);
    EXPECT_TRUE(central.Received().empty());
}

TEST_F(LinkRequestsTest, TheHeaderRefreshKeepsItsPausesAndReturnsTheHeaderBlock)
{
    const Milliseconds start = clock.Now();
    LinkPacket answer;
    ASSERT_EQ(RefreshHeaderExchange(context, answer), kOk);

    // The exchange's pauses run on the virtual clock, which must advance by at least 400 ms across
    // both frames.
    EXPECT_GE(clock.Now() - start, 400ms);
    EXPECT_EQ(answer.command, CMD_READ_MEM);
    EXPECT_EQ(answer.data[1], kHeaderReadAddress);
    // The data start at kReadAnswerHeader. Its first byte equals memory address 2 and the byte 12
    // later equals address 14, so the block carries memory from address 2 upward.
    EXPECT_EQ(answer.data[kReadAnswerHeader], central.Memory().Read(2, 1)[0]);
    EXPECT_EQ(answer.data[kReadAnswerHeader + 12], central.Memory().Read(14, 1)[0]);
    ASSERT_EQ(central.Received().size(), 2u);
    EXPECT_EQ(central.Received()[0].packet.command, CMD_BEGIN);
    EXPECT_EQ(central.Received()[1].packet.command, CMD_READ_MEM);
}

struct HeaderFailure {
    const char* name;
    FaultKind fault;
    int afterFrames; // frames answered normally before the fault hits
    bool restarted;  // the central had entered transfer mode
};

// Lets gtest print the case name when it shows a parameter.
void PrintTo(const HeaderFailure& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderFailureTest : public LinkRequestsTest, public ::testing::WithParamInterface<HeaderFailure> {};

TEST_P(HeaderFailureTest, AFailedRefreshLeavesTheCentralOutOfTransferMode)
{
    const HeaderFailure& c = GetParam();
    // With afterFrames 0 the very first frame, the begin, is faulted. Otherwise every second frame
    // is faulted, so the begin is answered and the read after it fails.
    if (c.afterFrames == 0)
        central.SetFault(c.fault, 1);
    else
        central.Faults().SetPeriodic(c.fault, 2); // the second frame is hit
    LinkPacket answer;
    EXPECT_LT(RefreshHeaderExchange(context, answer), 0);

    std::vector<uint8_t> commands;
    for (const SimReceivedFrame& frame : central.Received())
        commands.push_back(frame.packet.command);
    // Once the begin succeeded the last command sent must be a restart. If the begin failed,
    // nothing but the begin may have been sent.
    if (c.restarted) {
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), CMD_RESTART);
    } else {
        EXPECT_EQ(commands, std::vector<uint8_t>{CMD_BEGIN});
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderFailureTest,
                         ::testing::Values(HeaderFailure{"silent_begin", FaultKind::Silence, 0, false},
                                           HeaderFailure{"begin_refused", FaultKind::WrongCommand, 0, false},
                                           HeaderFailure{"silent_read", FaultKind::Silence, 1, true},
                                           HeaderFailure{"read_answer_corrupt", FaultKind::BadCrc, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon::test
