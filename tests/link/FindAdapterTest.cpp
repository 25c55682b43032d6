/*
 * Tests how the link's FindAdapter pass walks the driver's adapters: which driver calls it makes
 * for each one, which boxes it shows, which ports it tries to open and which port it keeps.
 * FindAdapterPassTest runs a table of adapter lists through one pass each. Further tests check the
 * box style, the wait between adapters, silent devices, the ignore list, cancellation, and that
 * boxes wait with no lock held.
 */
#include "DiscoveryFixture.h"
#include "LinkFlags.h"
#include "TestSupport.h"

#include <atomic>
#include <thread>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;
using Adapter = ScriptedDriver::Adapter;

const std::string kA = "/dev/ttyUSB0";
const std::string kB = "/dev/ttyUSB1";

struct PassCase {
    const char* name;
    // Per adapter: its port name, whether it is in use, and which driver step fails.
    std::vector<Adapter> adapters;
    // Driver calls in order; the number names the adapter's index.
    std::vector<std::string> calls;
    std::vector<std::string> boxes;
    std::vector<std::string> opened; // ports the link tried to open
    std::string port;                // open afterwards; empty: the pass failed
};

class FindAdapterPassTest : public DiscoveryFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FindAdapterPassTest, WalksTheAdaptersInOrder)
{
    // Both lines answer the probe with the default acknowledgement.
    Line(kA);
    Line(kB);
    driver->SetAdapters(GetParam().adapters);
    const int status = link->FindAdapter();
    EXPECT_EQ(status, GetParam().port.empty() ? kFailed : kOk);
    EXPECT_EQ(driver->CallNames(), GetParam().calls);
    EXPECT_EQ(sink.Texts(), GetParam().boxes);
    EXPECT_EQ(opened, GetParam().opened);
    EXPECT_EQ(link->PortName(), GetParam().port);
    EXPECT_EQ(Context().IsSet(PORT_OPEN), !GetParam().port.empty());
    EXPECT_EQ(driver->OpenHandles(), 0); // every adapter handed back to the driver
}

// NoAdapter stops after build; an adapter in use is skipped without an open; a failed open moves
// on without a close; EEPROM and port-number failures close the adapter, show a box and move on;
// an empty port name, or a port the factory cannot open, moves on without a box; a failed close
// shows a box but the port is still kept.
INSTANTIATE_TEST_SUITE_P(
    Adapters, FindAdapterPassTest,
    ::testing::Values(
        PassCase{"NoAdapter", {}, {"build"}, {}, {}, ""},
        PassCase{"FirstAnswers", {{kA}, {kB}}, {"build", "list", "open 0", "eeprom 0", "port 0", "close 0"}, {}, {kA}, kA},
        PassCase{"FirstInUse", {{kA, true}, {kB}},
                 {"build", "list", "open 1", "eeprom 1", "port 1", "close 1"}, {}, {kB}, kB},
        PassCase{"OpenFails", {{.port = kA, .openFails = true}, {kB}},
                 {"build", "list", "open 0", "open 1", "eeprom 1", "port 1", "close 1"}, {}, {kB}, kB},
        PassCase{"EepromFails", {{.port = kA, .eepromFails = true}, {kB}},
                 {"build", "list", "open 0", "eeprom 0", "close 0", "open 1", "eeprom 1", "port 1", "close 1"},
                 {"Fehler bei FT_EE_Read"}, {kB}, kB},
        PassCase{"PortFails", {{.port = kA, .portFails = true}, {kB}},
                 {"build", "list", "open 0", "eeprom 0", "port 0", "close 0", "open 1", "eeprom 1", "port 1", "close 1"},
                 {"Fehler bei FT_GetComPortNumber"}, {kB}, kB},
        PassCase{"NoPort", {{""}, {kB}},
                 {"build", "list", "open 0", "eeprom 0", "port 0", "close 0", "open 1", "eeprom 1", "port 1", "close 1"},
                 {}, {kB}, kB},
        PassCase{"CloseFailsStillOpensThePort", {{.port = kA, .closeFails = true}},
                 {"build", "list", "open 0", "eeprom 0", "port 0", "close 0"}, {"Fehler bei FT_Close"}, {kA}, kA},
        PassCase{"PortCannotBeOpened", {{"/dev/gone"}, {kB}},
                 {"build", "list", "open 0", "eeprom 0", "port 0", "close 0", "open 1", "eeprom 1", "port 1", "close 1"},
                 {}, {"/dev/gone", kB}, kB},
        PassCase{"AllInUse", {{kA, true}, {kB, true}}, {"build", "list"}, {}, {}, ""}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(FindAdapterPassTest, BoxesAreTopmostErrorsWithTheDriverCaption)
{
    // One adapter failing its EEPROM read gives exactly one box.
    driver->SetAdapters({{.port = kA, .eepromFails = true}});
    EXPECT_EQ(link->FindAdapter(), kFailed);
    ASSERT_EQ(sink.Messages().size(), 1u);
    const Message box = sink.Messages()[0];
    EXPECT_EQ(box.caption, "FT-Fehler");
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.topmost, Topmost::Yes);
}

TEST_F(FindAdapterPassTest, WaitsOneTenthOfASecondBeforeEveryAdapterButTheFirst)
{
    // Adapter 0 fails to open, 1 is in use and 2 fails to open, so the pass fails after two opens.
    driver->SetAdapters({{.port = kA, .openFails = true}, {kB, true}, {.port = kB, .openFails = true}});
    const Milliseconds start = clock.Now();
    EXPECT_EQ(link->FindAdapter(), kFailed);
    std::vector<Milliseconds> opens;
    // Open times come from the driver's call log, taken relative to the start of the pass.
    for (const ScriptedDriver::Call& call : driver->Calls())
        if (call.what.starts_with("open"))
            opens.push_back(call.time - start);
    // Adapter 1 is in use: skipped without opening and without a wait.
    EXPECT_EQ(opens, (std::vector<Milliseconds>{0ms, 100ms}));
}

TEST_F(FindAdapterPassTest, SilentDevicesAreLeftAsFoundAndClosed)
{
    // kA stays silent, and kB answers with CMD_BEGIN_OK instead of the acknowledgement a found
    // device gives.
    const auto a = Line(kA, {});
    const auto b = Line(kB, Frame(CMD_BEGIN_OK));
    driver->SetAdapters({{kA}, {kB}});
    EXPECT_EQ(link->FindAdapter(), kFailed);
    for (const auto& line : {a, b}) {
        // Each line gets one probe, is then restored once and closed once, and no port is left on
        // the context.
        EXPECT_EQ(line->Writes(), (std::vector<Bytes>{{0x01, 0x00, 0x90, 0x01}}));
        EXPECT_EQ(line->Restores(), 1);
        EXPECT_EQ(line->Closes(), 1);
    }
    EXPECT_FALSE(Context().HasPort());
}

TEST_F(FindAdapterPassTest, IgnoredPortIsNeverOpened)
{
    ScratchFolder folder;
    // The ignore list names the port without its /dev/ prefix.
    folder.Write("IgnorePortList.txt", "[IGNORE]\nttyUSB0\n");
    Context().dataFolder = folder.ProgramPath() + "\\";
    link->LoadIgnorePortList();
    Line(kA);
    driver->SetAdapters({{kA}});
    EXPECT_EQ(link->FindAdapter(), kFailed);
    // The driver still opens, reads and closes the adapter; only the serial port is never opened.
    EXPECT_EQ(driver->CallNames(), (std::vector<std::string>{"build", "list", "open 0", "eeprom 0", "port 0", "close 0"}));
    EXPECT_TRUE(opened.empty());
}

// Records, at every box, whether another thread could take each lock.
class LockProbeSink : public MessageSink {
public:
    explicit LockProbeSink(LinkLocks& locks) : locks_(locks) {}
    MessageAnswer Show(const Message&) override
    {
        // The probe runs on a separate thread, so a lock held by the thread showing the box counts
        // as taken; join makes the counts final before Show returns.
        std::thread other([this] {
            if (locks_.job.try_lock()) {
                locks_.job.unlock();
                ++jobFree;
            }
            if (locks_.port.try_lock()) {
                locks_.port.unlock();
                ++portFree;
            }
        });
        other.join();
        ++boxes;
        return MessageAnswer::Ok;
    }
    std::atomic<int> boxes{0};
    std::atomic<int> jobFree{0};
    std::atomic<int> portFree{0};

private:
    LinkLocks& locks_;
};

TEST_F(FindAdapterPassTest, BoxesWaitForTheUserWithNoLockHeld)
{
    LockProbeSink probe(locks);
    ScopedMessageSink scoped(probe);
    Line(kB);
    // Three boxes: the EEPROM failure, the port-number failure and a failed close on kB, whose
    // port is still opened, so the pass succeeds.
    driver->SetAdapters({{.port = kA, .eepromFails = true}, {.port = kA, .portFails = true}, {.port = kB, .closeFails = true}});
    EXPECT_EQ(link->FindAdapter(), kOk);
    EXPECT_EQ(probe.boxes.load(), 3);
    EXPECT_EQ(probe.jobFree.load(), 3);
    EXPECT_EQ(probe.portFree.load(), 3);
}

TEST_F(FindAdapterPassTest, CancelStopsThePass)
{
    Line(kB);
    driver->SetAdapters({{.port = kA, .openFails = true}, {kB}});
    // Cancel is set while the driver builds its adapter list, so no port is opened even though kB
    // would answer.
    driver->OnBuild([this](int) { Context().SetFlags(CANCEL); });
    EXPECT_EQ(link->FindAdapter(), kFailed);
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace quillon::test
