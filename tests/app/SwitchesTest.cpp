/*
 * Checks how command line switches are read. A table pairs each command line with the flag bits
 * and the message list that ParseSwitches must give. The dialog tests check that the quiet switch
 * suppresses every message box while still setting its bits, and that -GER only adds its box.
 */
#include "AppFixture.h"
#include "Switches.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct SwitchCase {
    const char* commandLine;
    // This is the full expected bit set, compared for equality, so an extra bit fails the case.
    uint32_t flags;
    // These are the message texts expected, in the order the parse reports them.
    std::vector<std::string> messages;
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << '"' << c.commandLine << '"';
}

class SwitchesTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchesTest, SetsBitsAndMessagesBySubstring)
{
    const SwitchScan scan = ParseSwitches(GetParam().commandLine);
    EXPECT_EQ(scan.flags, GetParam().flags);
    EXPECT_EQ(scan.messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchesTest,
    ::testing::Values(SwitchCase{"", kSwitchGer, {}},
                      SwitchCase{"-NOMSG4FLAG -BOSS", kSwitchBoss | kSwitchGer, {}},
                      SwitchCase{"-GER", kSwitchGer, {"GER"}},
                      SwitchCase{"-BOSS -EW", kSwitchEW | kSwitchBoss | kSwitchGer, {"EW", "BOSS"}},
                      // Inside a longer word a switch still counts; letter case does.
                      SwitchCase{"x-EWy", kSwitchEW | kSwitchGer, {"EW"}},
                      SwitchCase{"-boss -expert", kSwitchGer, {}},
                      SwitchCase{"-USEUWSDAMMULTI", kSwitchUseUwsDamMulti | kSwitchGer, {"USEUWSDAMMULTI"}},
                      SwitchCase{"-EXPERT-UWSCMD -USEINSCHAZEIT -USEINDAM",
                                 kSwitchExpert | kSwitchUwsCmd | kSwitchUseInSchaZeit | kSwitchUseInDam | kSwitchGer,
                                 {"EXPERT", "UWSCMD", "USEINSCHAZEIT", "USEINDAM"}}));

class DialogSwitchesTest : public ::testing::Test, public test::AppFixture {};

TEST_F(DialogSwitchesTest, QuietSwitchShowsNoBoxButSetsTheBits)
{
    const auto dialog = MakeDialog("-NOMSG4FLAG -BOSS");
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(dialog->StateFlags() & (kSwitchBoss | kSwitchGer), kSwitchBoss | kSwitchGer);
}

TEST_F(DialogSwitchesTest, GerShowsItsMessageAndChangesNothingElse)
{
    // The dialog without switches gives the baseline flags; the -GER dialog must show its one box
    // and leave the flags equal to that baseline.
    const auto plain = MakeDialog("");
    const uint32_t plainFlags = plain->StateFlags();
    EXPECT_TRUE(boxes.Texts().empty());
    const auto withGer = MakeDialog("-GER");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"GER"});
    EXPECT_EQ(withGer->StateFlags(), plainFlags);
}

} // namespace
} // namespace quillon
