/*
 * Drives a dialog that is already in its first mode and reads the fixture's call log to see which
 * screen operations are reached, and in what order. The tests cover pool clicks, list moves,
 * posted messages and queued link frames. SetUp enters mode 0 and then clears the log, so each
 * test sees only the calls it caused.
 */
#include "AppFixture.h"
#include "CMyButton.h"
#include "LinkMessages.h"
#include "LinkPacket.h"
#include "ScreenMessages.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <mutex>

namespace quillon {
namespace {

class RoutingTest : public ::testing::Test, public test::AppFixture {
protected:
    void SetUp() override
    {
        dialog = MakeDialog({}, {1});
        dialog->SelectLanguage(0);
        // A failed entry stops SetUp before the log is cleared, and the test body is then skipped.
        ASSERT_EQ(dialog->EnterMode(0, 0), 0);
        log.calls.clear();
    }

    std::unique_ptr<CQuillonDlg> dialog;
};

TEST_F(RoutingTest, PoolEventsReachTheMatchingScreenOperation)
{
    ControlPools& pools = dialog->Pools();
    QTest::mouseClick(pools.buttonsA.At(0), Qt::LeftButton);
    QTest::mouseClick(pools.buttonsB.At(1), Qt::LeftButton);
    QTest::mouseClick(pools.buttonsC.At(0), Qt::LeftButton);
    // Next is enabled by hand so that the click reaches the screen whatever state the mode left it
    // in.
    dialog->NextButton()->setEnabled(true);
    QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
    QTest::keyClicks(pools.edits.At(0), QStringLiteral("x"));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"OnButtonA 2001", "OnButton 2102", "OnButtonC 2201",
                                                   "OnButton 1002", "OnEditChange 2401"}));
}

TEST_F(RoutingTest, ListSelectionReportsTheRowLeftAndTheRowReached)
{
    QTreeWidget* list = dialog->Pools().lists.At(0);
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("second")}));
    list->setCurrentItem(list->topLevelItem(0));
    // Making row 0 current also logs calls, so clearing here keeps only the move from row 0 to row
    // 1.
    log.calls.clear();
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"OnListItemChanging a", "OnListItemChanged second"}));
}

TEST_F(RoutingTest, StateChangesRefreshAndWorkerMessagesGoToTheScreen)
{
    const int updates = log.updates;
    dialog->Post(MSG_STATE_CHANGED, 0, 0);
    dialog->Post(MSG_JOB_DONE, 0, 0);
    dialog->Post(MSG_SENSOR_JOB_DONE, 0, 0);
    dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
    ProcessEvents();
    // MSG_UPDATE_CONTROLS adds no entry of its own, and the four posts together must raise the
    // update counter by exactly two.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"UpdateContents", "OnMessage 20022", "OnMessage 20032"}));
    EXPECT_EQ(log.updates, updates + 2);
}

TEST_F(RoutingTest, QueuedFramesReachTheScreenExceptTwoStatusKinds)
{
    const auto frame = [](uint8_t command, uint8_t kind, uint8_t detail) {
        LinkPacket packet;
        packet.command = command;
        packet.data[1] = kind;
        packet.data[6] = detail;
        return packet;
    };
    {
        // The frames are queued under the port lock, so all five are in the queue together before
        // the message tells the window about them.
        std::lock_guard lock(dialog->DeviceLink().Context().locks.port);
        // The expectation drops commands 1 and 3, which are kind 0x42 with detail 0x26 and kind
        // 0x49 with detail 0x2C. Commands 2, 4 and 5 must arrive in queue order.
        for (const LinkPacket& packet : {frame(1, 0x42, 0x26), frame(2, 0x42, 0x27), frame(3, 0x49, 0x2C),
                                         frame(4, 0x49, 0x26), frame(5, 0x00, 0x00)})
            ASSERT_TRUE(dialog->DeviceLink().QueueFrame(packet));
    }
    dialog->Post(MSG_FRAMES_QUEUED, 0, 0);
    ProcessEvents();
    // The listen thread's own reports (a refresh when it starts searching) may come in between.
    std::vector<std::string> frames;
    std::copy_if(log.calls.begin(), log.calls.end(), std::back_inserter(frames),
                 [](const std::string& call) { return call.rfind("OnFrame", 0) == 0; });
    EXPECT_EQ(frames, (std::vector<std::string>{"OnFrame 2", "OnFrame 4", "OnFrame 5"}));
    LinkPacket left;
    std::lock_guard lock(dialog->DeviceLink().Context().locks.port);
    // A negative result from PopFrame means the queue is empty, so the dispatch drained every
    // frame, the filtered ones included.
    EXPECT_LT(dialog->DeviceLink().PopFrame(left), 0); // every frame was taken
}

} // namespace
} // namespace quillon
