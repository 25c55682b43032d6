/*
 * Checks how CDeviceLink reads IgnorePortList.txt from its data folder into its list of ignored
 * ports. Each table row writes one file, loads it through a fresh link, compares Entries() in
 * order with the expected list, and then asks Excludes() about ports that must match and ports
 * that must not. A separate test shows that a missing file leaves the list empty.
 */
#include "CDeviceLink.h"
#include "ScriptedDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::test {
namespace {

// One row of the table. The name also becomes the gtest test name, so it must be unique and use
// only letters, digits and underscores.
struct IgnoreCase {
    const char* name;
    const char* file;
    std::vector<std::string> entries;
    // These are the ports that Excludes must report as ignored and the ports it must let through.
    // They can be spellings that never appear as entries, such as a device path for a bare name.
    std::vector<std::string> excluded;
    std::vector<std::string> allowed;
};

class IgnorePortListTest : public ::testing::TestWithParam<IgnoreCase> {
protected:
    void Load(const char* contents)
    {
        folder.Write("IgnorePortList.txt", contents);
        // LoadIgnorePortList takes its folder from the context, so the folder must be set before
        // the call.
        link.Context().dataFolder = folder.ProgramPath() + "\\";
        link.LoadIgnorePortList();
    }

    ScratchFolder folder;
    VirtualClock clock;
    LinkLocks locks;
    CDeviceLink link{std::make_unique<ScriptedDriver>(clock), {}, clock, locks};
};

TEST_P(IgnorePortListTest, ReadsTheIgnoreSection)
{
    Load(GetParam().file);
    EXPECT_EQ(link.IgnoredPorts().Entries(), GetParam().entries);
    for (const std::string& port : GetParam().excluded)
        EXPECT_TRUE(link.IgnoredPorts().Excludes(port)) << port;
    for (const std::string& port : GetParam().allowed)
        EXPECT_FALSE(link.IgnoredPorts().Excludes(port)) << port;
}

// The rows pin the parsing rules. A prefixed name with a trailing colon is stored bare, and its
// repeats merge into one entry. Letter case counts. A comment is cut off but the blank before it
// is kept. The header must be exactly [IGNORE]. Another section pauses collecting, and a later
// [IGNORE] resumes it. A bare device name matches /dev/name but no longer name. A path in any
// other folder matches only itself.
INSTANTIATE_TEST_SUITE_P(
    Files, IgnorePortListTest,
    ::testing::Values(
        IgnoreCase{"Example", "[IGNORE]\nCOM3\n\\\\.\\COM12:\n", {"COM3", "COM12"}, {"COM3", "\\\\.\\COM12"}, {"COM1"}},
        IgnoreCase{"ThreeFormsOneEntry", "[IGNORE]\nCOM5\n\\\\.\\COM5\nCOM5\n", {"COM5"}, {"COM5", "\\\\.\\COM5"}, {}},
        IgnoreCase{"LetterCaseCounts", "[IGNORE]\ncom5\n", {"com5"}, {}, {"COM5"}},
        IgnoreCase{"CommentKeepsTheBlank", "[IGNORE]\nCOM5 // spare\n", {"COM5 "}, {}, {"COM5"}},
        IgnoreCase{"HeaderWithBlankIsAnotherSection", "[IGNORE] \nCOM5\n", {}, {}, {"COM5"}},
        IgnoreCase{"HeaderLetterCaseCounts", "[ignore]\nCOM5\n", {}, {}, {"COM5"}},
        IgnoreCase{"OtherSectionEndsIt", "[IGNORE]\nCOM1\n[OTHER]\nCOM5\n[IGNORE]\nCOM7\n", {"COM1", "COM7"}, {"COM1", "COM7"},
                   {"COM5"}},
        IgnoreCase{"LinesBeforeTheHeader", "COM5\n[IGNORE]\n", {}, {}, {"COM5"}},
        IgnoreCase{"CrLfAndComments", "// ports\r\n[IGNORE]\r\n\r\nttyUSB1\r\n", {"ttyUSB1"}, {"/dev/ttyUSB1"}, {}},
        IgnoreCase{"DeviceName", "[IGNORE]\nttyUSB0\n", {"ttyUSB0"}, {"/dev/ttyUSB0", "ttyUSB0"},
                   {"/dev/ttyUSB1", "/dev/ttyUSB00", "/dev/ttyACM0"}},
        IgnoreCase{"DevicePath", "[IGNORE]\n/dev/ttyUSB0\n", {"/dev/ttyUSB0"}, {"/dev/ttyUSB0", "ttyUSB0"},
                   {"/dev/ttyUSB1", "/tmp/ttyUSB0x"}},
        IgnoreCase{"PathKeepsItsFolder", "[IGNORE]\n/dev/pts/7\n", {"/dev/pts/7"}, {"/dev/pts/7"}, {"/dev/ttyS7", "/tmp/7"}}),
    [](const ::testing::TestParamInfo<IgnoreCase>& info) { return std::string(info.param.name); });

TEST(IgnorePortListFileTest, MissingFileLeavesTheListEmpty)
{
    ScratchFolder folder;
    VirtualClock clock;
    LinkLocks locks;
    CDeviceLink link{std::make_unique<ScriptedDriver>(clock), {}, clock, locks};
    // The folder is set but no file is written, so loading finds nothing.
    link.Context().dataFolder = folder.ProgramPath() + "\\";
    link.LoadIgnorePortList();
    EXPECT_TRUE(link.IgnoredPorts().Entries().empty());
}

} // namespace
} // namespace quillon::test
