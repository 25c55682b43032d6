/*
 * Runs the window against a separate simulator process that opens a terminal at a path inside the
 * fixture's hardware directory, and watches the link-ready state bit. The fixture hands that path
 * to AppFixture's extraPorts before any dialog is made. It starts the simulator with each test's
 * options and waits for the path to exist, and it kills the simulator when the test ends. One test
 * checks that a found central sets the bit. A table checks which screen the window shows once the
 * simulator has hung up and the bit has cleared.
 */
#include "AppFixture.h"
#include "Switches.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

namespace quillon {
namespace {

// The window against the simulated central on a pseudo-terminal, in real time.
class LinkStateTest : public test::AppFixture {
protected:
    LinkStateTest() { extraPorts = linkPath; }
    ~LinkStateTest()
    {
        // Waiting after the kill keeps the process from outliving the test and its terminal path.
        simulator.kill();
        simulator.waitForFinished();
    }

    // Starts the simulator; true once its terminal is there.
    bool StartSimulator(const QStringList& options)
    {
        simulator.start(QStringLiteral(QUILLON_SIM),
                        QStringList{QStringLiteral("--link"), QString::fromStdString(linkPath)} + options);
        // The process can start before its terminal exists, so the path is polled as well; both
        // must succeed within WaitFor's limit.
        return simulator.waitForStarted() && WaitFor([this] { return std::filesystem::exists(linkPath); });
    }

    std::string linkPath = (hardware.Path() / "central").string();
    QProcess simulator;
};

class LinkReadyTest : public ::testing::Test, public LinkStateTest {};

TEST_F(LinkReadyTest, AFoundCentralMakesTheLinkReady)
{
    ASSERT_TRUE(StartSimulator({}));
    const auto dialog = MakeDialog();
    EXPECT_TRUE(WaitFor([&] { return (dialog->StateFlags() & kStateLinkReady) != 0; }));
}

struct LostCase {
    const char* commandLine;
    int screen;
    int after;
};

void PrintTo(const LostCase& c, std::ostream* os)
{
    *os << "screen " << c.screen << " \"" << c.commandLine << '"';
}

class LostPortTest : public ::testing::TestWithParam<LostCase>, public LinkStateTest {};

TEST_P(LostPortTest, SearchingAgainSendsSensorAndDeviceScreensBackToTheSensorLoadScreen)
{
    ASSERT_TRUE(StartSimulator({QStringLiteral("--hangup-after"), QStringLiteral("1500")}));
    const auto dialog = MakeDialog(GetParam().commandLine, {5, 9, 12, 20});
    ASSERT_EQ(dialog->SwitchToScreen(GetParam().screen, Fallback::No), 0);
    // The bit must first be seen set, or the following wait for it to clear would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return (dialog->StateFlags() & kStateLinkReady) != 0; }));
    // The port dies, the listen thread ends and is started again, which clears the ready bit.
    ASSERT_TRUE(WaitFor([&] { return (dialog->StateFlags() & kStateLinkReady) == 0; }));
    // The screen may change later than the bit, so up to a second is allowed. The result is not
    // asserted here because some cases rightly keep their screen.
    WaitFor([&] { return dialog->ActiveScreen()->ScreenNumber() != GetParam().screen; }, 1000);
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), GetParam().after);
}

// Screen 12 falls back to 9 with no switches but stays with -NOMSG4FLAG -EW. Screen 20 falls back
// to 9, and screens 5 and 9 stay where they are.
INSTANTIATE_TEST_SUITE_P(Table, LostPortTest,
                         ::testing::Values(LostCase{"", 12, 9}, LostCase{"-NOMSG4FLAG -EW", 12, 12},
                                           LostCase{"", 5, 5}, LostCase{"", 20, 9}, LostCase{"", 9, 9}));

} // namespace
} // namespace quillon
