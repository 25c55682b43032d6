/*
 * Runs the sensor-overview command on a sample sensor file and checks the CSV it writes, either to
 * a file with --csv or to standard output, in German and with --language 1 in English. The fixture
 * points XDG_DATA_HOME at a scratch home, so the program's own names list can be placed there or
 * left absent, and it restores the variable afterwards. Other tests cover the fallback to that own
 * list and the header-only result when no group is named. They also cover the exit codes for a
 * missing or non-sensor file and for a names file that cannot be read.
 */
#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace quillon::test {
namespace {

// Sample sensor file from the source tree; every test here reads it.
const std::string kSample = std::string(QUILLON_SOURCE_DIR) + "/data/samples/Umweltsensor-Beispiel.uwshex";

// Groups A and C of the sample sensor 69 0A 1B named; A's name holds the separator.
constexpr char kNames[] = "[ANZ]\r\n00 00 00 02\r\n\r\n"
                          "[TYP]\r\n69 0A 1B 0A\r\n[NAME]\r\nDach;Nord\r\n[NEXT]\r\n\r\n"
                          "[TYP]\r\n69 0A 1B 0C\r\n[NAME]\r\nGarten\r\n[NEXT]\r\n\r\n";

// The shared data folder of the program, below a scratch home for the test.
class SensorOverviewCommandTest : public ::testing::Test {
protected:
    // The previous value is kept so TearDown can restore it; an unset variable stays an empty
    // optional and is unset again.
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            oldDataHome = old;
        ASSERT_EQ(setenv("XDG_DATA_HOME", home.Path().c_str(), 1), 0);
        // The names list lies in the scratch folder, not in the home, so the program can only find
        // it through --names.
        names = scratch.Write("names/UWSName.cfg", kNames).string();
    }
    void TearDown() override
    {
        if (oldDataHome)
            setenv("XDG_DATA_HOME", oldDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    ScratchFolder scratch;
    // Serves as XDG_DATA_HOME. It starts empty, so there is no own names list unless a test writes
    // one.
    ScratchFolder home;
    std::optional<std::string> oldDataHome;
    std::string names;
};

TEST_F(SensorOverviewCommandTest, WritesTheRowsOfTheNamedGroupsAsTheExportDoes)
{
    const std::filesystem::path out = scratch.Path() / "overview.csv";
    const CliResult result = RunCli("sensor-overview " + ShellQuote(kSample) + " --names " + ShellQuote(names) +
                                    " --csv " + ShellQuote(out.string()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // rfind from position 0 can only match at the start, so the lines below must open the file.
    // The name holding a semicolon is quoted, and continuation rows leave the first three columns
    // empty.
    const std::string csv = ReadWholeFile(out);
    // Group A: the sample's block 0 has every condition on (brightness byte 7 = 17, delays 22 and 23).
    EXPECT_EQ(csv.rfind("Gruppe;Einstellung;Zustand;Wert\r\n"
                        "\"Dach;Nord\";Helligkeit;aktiv;Helligkeitsschwelle 18\r\n"
                        ";;;Verz\xF6gerung 1: 23\r\n"
                        ";;;Verz\xF6gerung 2: 24\r\n",
                        0),
              0u)
        << csv;
    // Group C's row only has to begin some line after the first.
    EXPECT_NE(csv.find("\r\nGarten;Helligkeit;aktiv;Helligkeitsschwelle 38\r\n"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("Gruppe B"), std::string::npos) << "unnamed groups have no rows";

    const CliResult toTerminal = RunCli("sensor-overview " + ShellQuote(kSample) + " --names " + ShellQuote(names));
    ASSERT_EQ(toTerminal.exitCode, 0) << toTerminal.output;
    // Without --csv the same bytes go to standard output, CRLF endings included.
    EXPECT_EQ(toTerminal.output, csv) << "standard output holds what the file holds";
}

TEST_F(SensorOverviewCommandTest, EnglishWithGroupNumbers)
{
    // --ew adds a number column first. Groups A and C get 0 and 2, so the unnamed B still takes a
    // number.
    const CliResult result = RunCli("sensor-overview --language 1 --ew " + ShellQuote(kSample) + " --names " +
                                    ShellQuote(names));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.rfind("No.;Group;Setting;State;Value\r\n"
                                  "0;\"Dach;Nord\";Brightness;active;Brightness threshold 18\r\n"
                                  ";;;;Delay 1: 23\r\n",
                                  0),
              0u)
        << result.output;
    EXPECT_NE(result.output.find("\r\n2;Garten;Brightness;active;"), std::string::npos) << result.output;
}

TEST_F(SensorOverviewCommandTest, WithoutNamesTheProgramsOwnListIsRead)
{
    // This path below the data home is where the program looks for its own list when --names is
    // absent.
    static_cast<void>(home.Write("Velbrook/Sylvane/KX Pellworth - 4410/UWSName.cfg", kNames));
    const CliResult result = RunCli("sensor-overview " + ShellQuote(kSample));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("\"Dach;Nord\";Helligkeit;"), std::string::npos) << result.output;
}

TEST_F(SensorOverviewCommandTest, NoNamedGroupGivesTheHeaderOnly)
{
    // The home is empty here, so no list is found; the command still succeeds and writes only the
    // header.
    const CliResult result = RunCli("sensor-overview " + ShellQuote(kSample));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "Gruppe;Einstellung;Zustand;Wert\r\n");
}

TEST_F(SensorOverviewCommandTest, RefusesWhatIsNoSensorFileAndNamesItCannotRead)
{
    // A missing argument and a file that is no sensor file are refused with exit code 2. A names
    // file that cannot be read fails with exit code 1, and its name appears in the output.
    EXPECT_EQ(RunCli("sensor-overview").exitCode, 2);
    EXPECT_EQ(RunCli("sensor-overview " + ShellQuote(std::string(QUILLON_SOURCE_DIR) +
                                                     "/data/samples/Pellworth-Beispiel.hex")).exitCode,
              2);
    const CliResult missing = RunCli("sensor-overview " + ShellQuote(kSample) + " --names " +
                                     ShellQuote((scratch.Path() / "none.cfg").string()));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("none.cfg"), std::string::npos) << missing.output;
}

} // namespace
} // namespace quillon::test
