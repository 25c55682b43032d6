#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped data folder that a test may break.
class DataCopy {
public:
    DataCopy()
    {
        fs::copy(fs::path(QUILLON_SOURCE_DIR) / "data" / "LoaderDaten", Root() / "LoaderDaten",
                 fs::copy_options::recursive);
    }
    [[nodiscard]] fs::path Root() const { return folder_.Path(); }
    [[nodiscard]] fs::path File(const std::string& relative) const { return Root() / "LoaderDaten" / relative; }

    // Replaces the first line that equals `from` in a data file.
    void ReplaceLine(const std::string& relative, const std::string& from, const std::string& to) const
    {
        std::string text = ReadWholeFile(File(relative));
        const std::size_t at = text.find("\n" + from + "\r\n");
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at + 1, from.size(), to);
        std::ofstream(File(relative), std::ios::binary) << text;
    }

private:
    ScratchFolder folder_;
};

TEST(CheckDataTest, TheShippedFolderBesideTheProgramLoadsSilently)
{
    const CliResult result = RunCli("check-data");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
}

TEST(CheckDataTest, TakesTheProgramFolderOrTheDataFolderItself)
{
    DataCopy data;
    for (const fs::path& folder : {data.Root(), data.Root() / "LoaderDaten"}) {
        const CliResult result = RunCli("check-data " + ShellQuote(folder.string()));
        EXPECT_EQ(result.exitCode, 0) << folder;
        EXPECT_EQ(result.output, "") << folder;
    }
}

// "." has no parent in its text: inside LoaderDaten it must still name the folder above.
TEST(CheckDataTest, DotInsideTheDataFolderChecksIt)
{
    DataCopy data;
    data.ReplaceLine("Design/EE710_14.txt", "02 0276", "02 0275");
    const fs::path before = fs::current_path();
    fs::current_path(data.Root() / "LoaderDaten");
    const CliResult broken = RunCli("check-data .");
    fs::current_path(before);
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find("EE710_14.txt"), std::string::npos) << broken.output;

    DataCopy good;
    fs::current_path(good.Root() / "LoaderDaten");
    const CliResult result = RunCli("check-data .");
    fs::current_path(before);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

TEST(CheckDataTest, ABrokenDesignLinePrintsTheMessagesAsTheProgramShowsThem)
{
    DataCopy data;
    // Element 0x0A (device records) one byte short of its 81 records.
    data.ReplaceLine("Design/EE710_14.txt", "02 0276", "02 0275");
    const CliResult result = RunCli("check-data " + ShellQuote(data.Root().string()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Design - Start, Ende, Anzahl und Größe passen nicht 0A\n"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("EE710_14.txt\"\nkonnte nicht geladen werden\n"), std::string::npos)
        << result.output;
}

TEST(CheckDataTest, AMissingCatalogueFails)
{
    ScratchFolder empty;
    const CliResult result = RunCli("check-data " + ShellQuote(empty.Path().string()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Load.cfg\"\nkonnte nicht geladen werden"), std::string::npos) << result.output;
}

TEST(CheckDataTest, RejectsExtraArguments)
{
    EXPECT_EQ(RunCli("check-data a b").exitCode, 2);
    EXPECT_EQ(RunCli("no-such-command").exitCode, 2);
}

} // namespace
} // namespace quillon::test
