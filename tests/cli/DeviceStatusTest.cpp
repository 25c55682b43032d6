/*
 * Runs the device-status command on code and payload pairs and checks the tab-separated function
 * lines it prints, how many lines a dimmer gets, a dash for a function its catalogue record cannot
 * read, the exit codes and messages of bad requests, and its entry in the help. Each case struct
 * carries a name that gtest uses as the test name, and argument text that is already shell-quoted.
 * Positive cases search the output for whole lines instead of comparing it, except the catalogue
 * test, whose output must match exactly.
 */
#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace quillon::test {
namespace {

// What the simulated blind actuator answers on channel 1, from telegram byte 4: channel bit,
// group and command of the answer, position 40, version 0x23, automatics 0x05, run time 30.
const std::string kBlindStatus = "01 0F 60 28 23 05 1E 00 00 00 00 00 00";

// The tab-separated fields of an expected line are an index, a bracketed key, the value or a dash,
// and the text shown for it.
struct StatusCase {
    const char* name;
    std::string arguments;
    std::vector<std::string> lines; // each must be printed as a line of its own
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DeviceStatusTest, PrintsEachFunctionOfTheType)
{
    const CliResult result = RunCli("device-status " + GetParam().arguments);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The leading newline lets the first output line match, and wrapping each expected line in
    // newlines keeps "14\t[VER]\t23\t23" from matching inside a longer line, such as one ending in
    // 235.
    for (const std::string& line : GetParam().lines)
        EXPECT_NE(("\n" + result.output).find("\n" + line + "\n"), std::string::npos)
            << "missing: " << line << "\nin:\n" << result.output;
}

// The channel is the code's last byte. From kBlindStatus, 0x28 prints as position 40, 0x23 as
// version 23, 0x1E as 30 s of run time, and automatics 0x05, binary 101, set function 0 and clear
// function 1. ShortPayload shows that packed hex is read and that a version past a four-byte
// payload prints as 0; the \xC2\xB0 in the thermostat line is the UTF-8 degree sign.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceStatusTest,
    ::testing::Values(
        StatusCase{"BlindInGerman", "'41 1A 01 01' '" + kBlindStatus + "'",
                   {"0\t[AUTO_ZEIT]\t1\tEin", "1\t[AUTO_SONNE]\t0\tAus", "7\t[LAUFZEIT]\t30\t30 s",
                    "14\t[VER]\t23\t23", "15\t[MAIN_POS]\t40\t40%", "16\t[JAL_LAMLAUF]\t0\t0.0 s",
                    "11\t[FR_REGEN]\t0\tGesperrt",
                    // Set by its commands only: the status does not report it.
                    "13\t[FUNKTIO_CHANGE]\t-\t"}},
        StatusCase{"BlindInEnglish", "--language 1 '41 1A 01 01' '" + kBlindStatus + "'",
                   {"0\t[AUTO_ZEIT]\t1\tOn", "11\t[FR_REGEN]\t0\tLocked"}},
        StatusCase{"AnyChannel", "'41 1A 01 00' '" + kBlindStatus + "'", {"15\t[MAIN_POS]\t40\t40%"}},
        StatusCase{"ShortPayload", "'411A0101' '01 0F 60 64'", {"15\t[MAIN_POS]\t100\t100%", "14\t[VER]\t0\t0"}},
        StatusCase{"SwitchOn", "'45 1A 03 01' '01 0F 60 64 31'", {"15\t[MAIN_POS]\t1\tEin", "14\t[VER]\t31\t31"}},
        StatusCase{"SecondChannelOfTheDualActuator", "'4D 00 01 02' '02 0F 60 00'", {"15\t[MAIN_POS]\t0\tAus"}},
        StatusCase{"Thermostat", "'73 00 00 01' '01 0F 60 7B'", {"15\t[MAIN_POS]\t123\t21.5\xC2\xB0" "C"}}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// Counting newlines shows that only the dimmer record's functions are printed, and no blind key
// beginning [JAL may leak in.
TEST(DeviceStatusCommandTest, PrintsOnlyTheFunctionsOfTheRecord)
{
    const CliResult result = RunCli("device-status '43 1A 02 01' '01 0F 60 4B 12 01'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The dimmer: seven automatics, version, brightness and its six functions 25..30.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 15) << result.output;
    EXPECT_EQ(result.output.find("[JAL"), std::string::npos) << result.output;
}

TEST(DeviceStatusCommandTest, AFunctionTheRecordCannotReadPrintsADash)
{
    ScratchFolder folder;
    // The catalogue has CRLF lines and a non-ASCII file name, which must pass intact through
    // ShellQuote and the command's file opening.
    const auto file = folder.Write("Ger\xC3\xA4te.cfg", "[ANZ]\r\n1\r\n[TYP]\r\n41\r\n[FLAG]\r\n00 01 00 00\r\n"
                                                        "[MAIN_POS]\r\n[SB_EB_SHIFT]\r\n03 03 00 00\r\n"
                                                        "[MI_MA]\r\n00 05 00 05\r\n[TEXT]\r\n2\r\n");
    const CliResult result = RunCli("device-status --catalogue " + ShellQuote(file.string()) + " '41 00 00 01' '01'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "15\t[MAIN_POS]\t-\t\n");
}

// Exit 1 marks a well-formed request the data cannot serve; exit 2 marks a malformed command line,
// for which only the usage text is matched.
struct FailureCase {
    const char* name;
    std::string arguments;
    int exitCode;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceStatusFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DeviceStatusFailureTest, ExitsWithAMessage)
{
    const CliResult result = RunCli("device-status " + GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output;
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
}

// FourteenBytes is one more than the thirteen of kBlindStatus, which are accepted, so thirteen
// bytes is the largest payload.
INSTANTIATE_TEST_SUITE_P(
    Failures, DeviceStatusFailureTest,
    ::testing::Values(
        FailureCase{"UnknownType", "'99 00 00 01' '01'", 1, "no record for type 99 on channel 1"},
        FailureCase{"ChannelWithoutRecord", "'4D 00 01 03' '04'", 1, "no record for type 4D on channel 3"},
        FailureCase{"MissingCatalogue", "--catalogue /nonexistent/Geraete.cfg '41 1A 01 01' '01'", 1,
                    "cannot read the device catalogue /nonexistent/Geraete.cfg"},
        FailureCase{"NoPayload", "'41 1A 01 01'", 2, "usage:"},
        FailureCase{"ThreeByteCode", "'41 1A 01' '01'", 2, "usage:"},
        FailureCase{"NotHex", "'41 1A 01 01' '01 0G'", 2, "usage:"},
        FailureCase{"HalfAByte", "'41 1A 01 01' '01 0'", 2, "usage:"},
        FailureCase{"FourteenBytes", "'41 1A 01 01' '00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D'", 2, "usage:"},
        FailureCase{"LanguageOutOfRange", "--language 7 '41 1A 01 01' '01'", 2, "usage:"},
        FailureCase{"UnknownOption", "--verbose '41 1A 01 01' '01'", 2, "usage:"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(DeviceStatusCommandTest, IsInTheHelp)
{
    const CliResult result = RunCli("--help");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("device-status [--catalogue FILE] [--language N]"), std::string::npos);
}

} // namespace
} // namespace quillon::test
