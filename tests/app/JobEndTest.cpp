#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "StateBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Jobs as the user meets them: while one runs nothing leaves the screen or starts another
// transfer, and its end is told as that job's end.
namespace quillon {
namespace {

// Screen 9's buttons.
enum : int { kSensorCentralRead = 0, kSensorReload = 1, kSensorRead = 3 };

class JobEndTest : public ::testing::Test, public test::TransferFixture {
protected:
    // The central read on screen 9, which selects its sensor.
    void ReadCentralForTheSensor()
    {
        ASSERT_TRUE(GoTo(9));
        Click(Button(kSensorCentralRead));
        ASSERT_TRUE(WaitIdle());
        ASSERT_NE(dialog->StateFlags() & kStateSensorSelected, 0u);
    }

    [[nodiscard]] bool ChainUnderWay()
    {
        const LinkContext& context = dialog->DeviceLink().Context();
        return context.IsSet(BUSY_ANY) || context.jobMask != 0 || dialog->RunningWorkers() > 0;
    }

    // The controls that lead elsewhere or start a transfer and are enabled now, by name.
    [[nodiscard]] std::vector<std::string> EnabledWayOut() const
    {
        std::vector<std::string> enabled;
        const auto note = [&](QWidget* control, const std::string& name) {
            if (control != nullptr && control->isVisible() && control->isEnabled())
                enabled.push_back(name);
        };
        for (int k = 0; k < kTabCount; ++k)
            note(dialog->TabButton(k), "tab " + std::to_string(k));
        note(dialog->BackButton(), "back");
        note(dialog->NextButton(), "next");
        for (int i = 0; CMyButton* button = Button(i); ++i)
            note(button, "screen button " + std::to_string(i));
        return enabled;
    }

    // Runs until the job and whatever is chained to it has ended, noting every control found
    // enabled on the way and the bar's values while the chain ran.
    [[nodiscard]] std::vector<std::string> WatchUntilEnd(int milliseconds = 120000)
    {
        std::vector<std::string> seen;
        barSeen.clear();
        const bool ended = WaitFor(
            [&] {
                if (!ChainUnderWay())
                    return true;
                for (const std::string& name : EnabledWayOut())
                    if (std::find(seen.begin(), seen.end(), name) == seen.end())
                        seen.push_back(name);
                if (barSeen.empty() || barSeen.back() != Bar()->value())
                    barSeen.push_back(Bar()->value());
                return false;
            },
            milliseconds);
        EXPECT_TRUE(ended);
        static_cast<void>(WaitIdle());
        return seen;
    }

    std::vector<int> barSeen;
};

struct LockCase {
    const char* name;
    int screen;
    bool sensorSelectedFirst; // the central read on screen 9 first, which selects its sensor
    int startButton;
    std::vector<MessageAnswer> answers;
};

void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << c.name;
}

class JobLockTest : public JobEndTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(JobLockTest, NothingLeavesOrStartsATransferUntilTheJobHasEnded)
{
    const LockCase& c = GetParam();
    Open();
    if (c.sensorSelectedFirst)
        ReadCentralForTheSensor();
    ASSERT_TRUE(GoTo(c.screen));
    boxes.Clear();
    for (MessageAnswer answer : c.answers)
        boxes.Answer(answer);
    ASSERT_TRUE(Button(c.startButton)->isEnabled());
    Click(Button(c.startButton));
    ASSERT_TRUE(ChainUnderWay());
    EXPECT_EQ(WatchUntilEnd(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), c.screen);
    // The bar climbed with the work, never went back, and was full only once all had ended.
    ASSERT_FALSE(barSeen.empty());
    EXPECT_TRUE(std::is_sorted(barSeen.begin(), barSeen.end())) << ::testing::PrintToString(barSeen);
    EXPECT_LT(barSeen.back(), 100) << ::testing::PrintToString(barSeen);
    EXPECT_EQ(Bar()->value(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, JobLockTest,
    ::testing::Values(LockCase{"LoadData", 1, false, 2, {}},
                      LockCase{"SaveDataWriteAndFirmware", 8, false, 1, {MessageAnswer::Yes}},
                      LockCase{"SensorLoadCentral", 9, false, kSensorCentralRead, {}},
                      LockCase{"SensorLoadSensor", 9, true, kSensorRead, {}},
                      LockCase{"SensorSave", 17, true, 1, {MessageAnswer::Yes}},
                      LockCase{"DeviceLoad", 19, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Save screen 8.
enum : int { kSaveWrite = 1 };
enum : int { kSaveResultLine = 1 };

// Should the window show another screen while a write runs, the write's end is told as a write's.
TEST_F(JobEndTest, AWriteEndingOnTheLoadScreenIsToldAsAWrite)
{
    Open();
    ASSERT_TRUE(GoTo(8));
    boxes.Answer(MessageAnswer::Yes);
    Click(Button(kSaveWrite));
    ASSERT_TRUE(ChainUnderWay());
    ASSERT_EQ(dialog->SwitchToScreen(1, Fallback::No), 0);
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 1);
    static_cast<void>(WatchUntilEnd());

    const std::vector<std::string> texts = BoxTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Entry(kTextCentralRead)), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Entry(kTextCentralWritten)), 1);
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(Button(2)->isEnabled()) << "the read button is free again";
}

// A firmware update that fails is told as a failed write, and the line stops saying it runs.
TEST_F(JobEndTest, AFailedFirmwareUpdateIsReportedOnTheSaveScreen)
{
    Open("-EW -NOMSG4FLAG");
    ASSERT_TRUE(GoTo(1));
    Click(Button(2));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(GoTo(8));
    boxes.Clear();
    // Header refresh (2 frames), the screen's begin, the firmware job's begin, three records: the
    // adapter goes with the fourth.
    central->HangUpAfterFrames(8);
    boxes.Answer(MessageAnswer::Yes);
    choices->parts.push_back(0x08);
    Click(Button(kSaveWrite));
    static_cast<void>(WatchUntilEnd());

    const std::vector<std::string> texts = BoxTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Entry(kTextWriteFailed)), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Entry(kTextCentralWritten)), 0);
    EXPECT_EQ(LineText(kSaveResultLine), Entry(kTextWriteFailed));
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_EQ(dialog->DeviceLink().Context().jobMask, 0u);
}

// The sensor description's reload has no job message: the bar's timer must stop by itself.
TEST_F(JobEndTest, TheSensorReloadStopsTheProgressTimer)
{
    Open("-BOSS");
    ReadCentralForTheSensor();
    Click(Button(kSensorReload));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(WaitFor([this] { return !dialog->TimerActive(0); }, 3000));
}

// The quit question during a job says that a transfer runs and what stopping it means.
TEST_F(JobEndTest, QuittingDuringAJobSaysThatTheTransferStops)
{
    Open();
    ASSERT_TRUE(GoTo(8));
    boxes.Answer(MessageAnswer::Yes);
    Click(Button(kSaveWrite));
    ASSERT_TRUE(ChainUnderWay());
    boxes.Clear();
    boxes.Answer(MessageAnswer::No);
    dialog->close();
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextCloseDuringJob)});
    EXPECT_FALSE(Entry(kTextCloseDuringJob).empty());
    EXPECT_FALSE(dialog->HasClosed());
    static_cast<void>(WatchUntilEnd());

    boxes.Clear();
    boxes.Answer(MessageAnswer::No);
    dialog->close();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextCloseQuestion)});
}

} // namespace
} // namespace quillon
