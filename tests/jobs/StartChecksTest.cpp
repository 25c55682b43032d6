/*
 * Runs each of the five job entry functions through the checks it makes before any port traffic: a
 * mask without its own bit, another job kind, a closed port, its busy flag already set, and no
 * owner. The fixture's constructor selects the job from kJobs and sets the flags that job needs to
 * pass its own checks. Run then calls the job's function on the shared context and manager. Each
 * test compares the boxes and posts, the busy flag and the sent packets.
 */
#include "JobFixture.h"

namespace quillon::test {
namespace {

// The checks every job makes before it touches the port.
struct JobCase {
    const char* name;
    uint32_t job;
    uint32_t busy;
    uint32_t choices; // flags the job needs to get past its own checks
    // Adapts every job's entry function to one signature; the firmware job takes no manager, so
    // its lambda drops it.
    int (*run)(LinkContext&, CSpeicherManager&);
    // Only this refusal differs between jobs: true expects a failure post, false expects no event
    // at all.
    bool busyRefusalPosts; // the sensor jobs report a second start as failed
};

const JobCase kJobs[] = {
    {"Read", JOB_READ, BUSY_READ, 0, [](LinkContext& c, CSpeicherManager& m) { return ReadAllThread(c, m); }, false},
    {"Write", JOB_WRITE, BUSY_WRITE, WRITE_ALL, [](LinkContext& c, CSpeicherManager& m) { return WriteThread(c, m); },
     false},
    {"Firmware", JOB_FIRMWARE, BUSY_FIRMWARE, FIRMWARE_READY,
     [](LinkContext& c, CSpeicherManager&) { return FirmwareThread(c); }, false},
    {"SensorRead", JOB_SENSOR_READ, BUSY_SENSOR_READ, 0,
     [](LinkContext& c, CSpeicherManager& m) { return SensorReadThread(c, m); }, true},
    {"SensorWrite", JOB_SENSOR_WRITE, BUSY_SENSOR_WRITE, 0,
     [](LinkContext& c, CSpeicherManager& m) { return SensorWriteThread(c, m); }, true},
};

class StartCheckTest : public JobTest, public ::testing::WithParamInterface<JobCase> {
protected:
    StartCheckTest()
    {
        SetJob(GetParam().job);
        Context().SetFlags(GetParam().choices);
        Context().sensorCode = "69 0A 1B";
    }
    int Run() { return GetParam().run(Context(), manager); }
};

TEST_P(StartCheckTest, MaskWithoutTheJobIsRefused)
{
    // Sets another job's bit but never the tested one's, and sets the busy flag first, so the test
    // also shows the refusal leaves that flag cleared.
    Context().jobMask = 0x40000 | (GetParam().job == JOB_READ ? JOB_WRITE : JOB_READ);
    Context().SetFlags(GetParam().busy);
    EXPECT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PlainEvent("Fehlerhafte Maskierung"), PostEvent(MSG_JOB_FAILED)}));
    EXPECT_FALSE(Context().IsSet(GetParam().busy));
    EXPECT_TRUE(SentAll().empty());
}

TEST_P(StartCheckTest, OtherKindIsRefused)
{
    Context().jobKind = GetParam().job == JOB_READ ? JOB_WRITE : JOB_READ;
    // Adding the other kind to the mask gets past the mask check, so only the kind check can
    // refuse.
    Context().jobMask |= Context().jobKind;
    EXPECT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PlainEvent("Falscher Thread gestartet"), PostEvent(MSG_JOB_FAILED)}));
    EXPECT_TRUE(SentAll().empty());
}

TEST_P(StartCheckTest, NoPortFailsWithoutBox)
{
    Context().ClosePort();
    EXPECT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_FAILED)});
    EXPECT_FALSE(Context().IsSet(GetParam().busy));
}

TEST_P(StartCheckTest, SecondStartDoesNotRun)
{
    Context().SetFlags(GetParam().busy);
    EXPECT_EQ(Run(), kFailed);
    EXPECT_TRUE(SentAll().empty());
    const std::vector<std::string> expected =
        GetParam().busyRefusalPosts ? std::vector<std::string>{PostEvent(MSG_JOB_FAILED)} : std::vector<std::string>{};
    EXPECT_EQ(Events(), expected);
}

TEST_P(StartCheckTest, NoOwnerEndsSilently)
{
    Context().owner = nullptr;
    EXPECT_EQ(Run(), kFailed);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(SentAll().empty());
}

// Names each instance after its case, for example
// Jobs/StartCheckTest.NoOwnerEndsSilently/Firmware.
INSTANTIATE_TEST_SUITE_P(Jobs, StartCheckTest, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon::test
