/*
 * Tests a StatusPoll on a small page, registered as screen 20, that watches the simulated blind
 * kBlind on channel 1. The page forwards timer ticks and link frames to the poll, records decoded
 * status payloads and failed requests, and counts the frames the poll did not take. Requests go
 * out through the page's AskLink, so busy flags on the link context and faults of the central
 * affect them. The tests count the matching telegrams in the central's received list.
 */
#include "TransferFixture.h"

#include "LinkFlags.h"
#include "LinkPacket.h"
#include "PageScreen.h"
#include "ScreenHost.h"
#include "ScreenRegistry.h"
#include "StatusPoll.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

constexpr int kPollingScreen = 20;
const RadioCode kBlind{0x41, 0x1A, 0x01};
// Index into the status payload that is compared with the simulated blind's position setting.
constexpr std::size_t kPositionPayloadByte = 3; // telegram byte 7

// A device page in miniature: it watches the simulated blind actuator on channel 1.
class PollingScreen : public PageScreen {
public:
    // The poll gets a sender that passes topic, work and answer handler on to the page's AskLink.
    explicit PollingScreen(ScreenHost* host)
        : PageScreen(host, kPollingScreen),
          poll(*host, [this](uint32_t topic, LinkWork work, AnswerHandler then) {
              AskLink(topic, std::move(work), std::move(then));
          })
    {
        poll.onStatus = [this](const StatusPayload& payload, const LinkPacket&) { statuses.push_back(payload); };
        poll.onNoAnswer = [this](int status) { failures.push_back(status); };
    }

    void UpdateControls() override {}
    void UpdateContents() override {}
    void Layout() override {}
    void SaveViewState() override {}
    void RestoreViewState() override {}
    void OnButton(QWidget*) override {}
    // The poll's return value is dropped.
    void OnTimer(int timerId) override { static_cast<void>(poll.OnTimer(timerId)); }
    // Frames the poll does not claim are counted, which lets a test see that other devices'
    // traffic also reached the page.
    void OnFrame(const LinkPacket* frame) override
    {
        if (!poll.OnFrame(*frame))
            ++othersFrames;
    }

    StatusPoll poll;
    std::vector<StatusPayload> statuses;
    std::vector<int> failures;
    int othersFrames = 0;

private:
    std::vector<QWidget*> ClaimScreenControls() override { return {}; }
};

class StatusPollTest : public ::testing::Test, public test::TransferFixture {
protected:
    void SetUp() override
    {
        // Screen 20 is built as PollingScreen and all other numbers through CreateScreen; each
        // test calls Open only after this.
        screens = [](int number, ScreenHost& host) -> std::unique_ptr<CScreen> {
            if (number == kPollingScreen)
                return std::make_unique<PollingScreen>(&host);
            return CreateScreen(number, host);
        };
    }

    PollingScreen& Screen() { return *static_cast<PollingScreen*>(dialog->ActiveScreen()); }

    // Status requests the central was asked to send to the blind.
    std::size_t StatusRequests() const
    {
        std::size_t count = 0;
        for (const SimReceivedFrame& frame : central->Received()) {
            const LinkPacket& p = frame.packet;
            // Only telegrams to the blind's code with channel 1's mask and data bytes 5 and 6
            // equal to 0x0F and 0x40 count; all other traffic is ignored.
            if (p.command == CMD_TELEGRAM && p.data[5] == 0x0F && p.data[6] == 0x40 &&
                RadioCode{p.data[1], p.data[2], p.data[3]} == kBlind && p.data[4] == ChannelMask(1))
                ++count;
        }
        return count;
    }
};

TEST_F(StatusPollTest, TheWatchedDeviceIsAskedAtOnceAndItsAnswerDecoded)
{
    // Unsolicited frames every 150 ms mean the poll has to pick its answer out of other devices'
    // frames; the period is set before Open.
    central->SetUnsolicitedPeriod(Milliseconds(150)); // other devices talk meanwhile
    Open();
    ASSERT_TRUE(GoTo(kPollingScreen));
    // Cleared after the page opens, so only requests made from Watch onward are counted.
    central->ClearReceived();
    Screen().poll.Watch(DeviceStatusRequest(kBlind, 1),
                        [](const LinkPacket& frame) { return IsDeviceStatusAnswer(frame, kBlind, 1); });
    // Watch starts the status timer and also sends a first request at once, before any tick.
    EXPECT_TRUE(dialog->TimerActive(kStatusTimer));
    ASSERT_TRUE(WaitFor([this] { return !Screen().statuses.empty() && Screen().othersFrames > 0; }));

    EXPECT_EQ(StatusRequests(), 1u);
    // The decoded position must equal the position setting of the simulated blind.
    EXPECT_EQ(Screen().statuses.front()[kPositionPayloadByte], central->Devices().Find({0x41, 0x1A, 0x01})->settings.position);
    EXPECT_TRUE(Screen().failures.empty());
}

TEST_F(StatusPollTest, TheTimerAsksAgainButNotWhileAJobOwnsTheLink)
{
    Open();
    ASSERT_TRUE(GoTo(kPollingScreen));
    Screen().poll.Watch(DeviceStatusRequest(kBlind, 1),
                        [](const LinkPacket& frame) { return IsDeviceStatusAnswer(frame, kBlind, 1); });
    // Waits for the first answer and for no pending link request, so any later request can only
    // come from a tick.
    ASSERT_TRUE(WaitFor([this] { return Screen().statuses.size() == 1 && dialog->PendingLinkRequests() == 0; }));

    LinkContext& link = dialog->DeviceLink().Context();
    // While a write job holds the link, a tick sends nothing and no request is marked out.
    link.SetFlags(BUSY_WRITE);
    Screen().OnTimer(kStatusTimer);
    EXPECT_FALSE(Screen().poll.RequestOut());
    link.ClearFlags(BUSY_WRITE);

    Screen().OnTimer(kStatusTimer);
    EXPECT_TRUE(Screen().poll.RequestOut());
    ASSERT_TRUE(WaitFor([this] { return Screen().statuses.size() == 2; }));
    EXPECT_EQ(StatusRequests(), 2u);
}

TEST_F(StatusPollTest, ARequestTheCentralDoesNotTakeIsReportedAndTheNextTickTriesAgain)
{
    Open();
    ASSERT_TRUE(GoTo(kPollingScreen));
    // The fault is set before Watch, so the very first request gets no answer.
    central->SetFault(FaultKind::Silence);
    Screen().poll.Watch(DeviceStatusRequest(kBlind, 1),
                        [](const LinkPacket& frame) { return IsDeviceStatusAnswer(frame, kBlind, 1); });
    ASSERT_TRUE(WaitFor([this] { return !Screen().failures.empty(); }, 30000));
    EXPECT_TRUE(Screen().statuses.empty());
    // After the failure no request is marked out, so the next tick may send again; the single
    // failure stays recorded.
    EXPECT_FALSE(Screen().poll.RequestOut());

    central->ClearFaults();
    Screen().OnTimer(kStatusTimer);
    ASSERT_TRUE(WaitFor([this] { return !Screen().statuses.empty(); }));
    EXPECT_EQ(Screen().failures.size(), 1u);
}

TEST_F(StatusPollTest, LeavingThePageStopsItsTimer)
{
    Open();
    ASSERT_TRUE(GoTo(kPollingScreen));
    // A matcher that accepts no frame; only the timer matters in this test.
    Screen().poll.Watch(DeviceStatusRequest(kBlind, 1), [](const LinkPacket&) { return false; });
    ASSERT_TRUE(dialog->TimerActive(kStatusTimer));
    // Going to screen 19 leaves the page, and the page's status timer must stop.
    ASSERT_TRUE(GoTo(19));
    EXPECT_FALSE(dialog->TimerActive(kStatusTimer));
}

} // namespace
} // namespace quillon
