/*
 * Tests the start language file in three ways. A parameter table gives ReadStartIni a file's
 * contents along with the index it must return. One plain test checks the exact text WriteStartIni
 * produces and that a missing file counts as not opened. Fixture tests build program folders of
 * their own to see which file the dialog takes its start language from, and how it handles a
 * missing file or an index out of range.
 */
#include "AppFixture.h"
#include "CMyButton.h"
#include "Paths.h"
#include "StartIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace quillon {
namespace {

struct IniCase {
    // This is the whole file text written to disk, with its line endings as given.
    const char* contents;
    // nullopt means that no value may be taken from the file.
    std::optional<uint32_t> index;
};

// Prints a case as its quoted file text, so a failing row can be told apart in the output.
void PrintTo(const IniCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.contents));
}

class StartIniReadTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(StartIniReadTest, TakesTheLastValueOfTheSection)
{
    test::ScratchFolder folder;
    folder.Write("StartIni.dat", GetParam().contents);
    const StartIniRead read = ReadStartIni(folder.ProgramPath() + "\\StartIni.dat");
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartIniReadTest,
    ::testing::Values(IniCase{"[STARTUP_LANGUAGE]\n00 00 00 03\n", 3u},
                      IniCase{"[STARTUP_LANGUAGE]\n[OTHER]\n00 00 00 03\n", std::nullopt},
                      IniCase{"[startup_language]\r\n\r\n2 // chosen last\r\n", 2u},
                      IniCase{"[STARTUP_LANGUAGE]\n1\n00000004\n", 4u},
                      IniCase{"00 00 00 03\n[STARTUP_LANGUAGE]\n", std::nullopt},
                      IniCase{"// [STARTUP_LANGUAGE]\n00 00 00 01\n", std::nullopt}));

TEST(StartIniFileTest, WritesTheSectionAndTheIndexAsHexBytes)
{
    test::ScratchFolder folder;
    WriteStartIni(folder.ProgramPath() + "\\StartIni.dat", 1);
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "StartIni.dat"), "[STARTUP_LANGUAGE]\n00 00 00 01\n");
    // A path that does not exist gives opened false rather than an error.
    EXPECT_FALSE(ReadStartIni(folder.ProgramPath() + "\\missing.dat").opened);
}

class StartLanguageTest : public ::testing::Test, public test::AppFixture {
protected:
    // A program folder of its own that still sees the shipped LoaderDaten.
    std::string ProgramFolderWith(const char* startIni)
    {
        // The directory link lets the dialog find the shipped LoaderDaten inside the scratch
        // folder without copying it.
        std::filesystem::create_directory_symlink(std::filesystem::path(DataProgramFolder()) / "LoaderDaten",
                                                  program.Path() / "LoaderDaten");
        // nullptr writes no StartIni.dat, so the folder holds only the link.
        if (startIni != nullptr)
            program.Write("StartIni.dat", startIni);
        return program.Path().string();
    }

    test::ScratchFolder program;
};

TEST_F(StartLanguageTest, TheSharedFolderWinsOverTheProgramFolder)
{
    const std::string folder = ProgramFolderWith("[STARTUP_LANGUAGE]\n00 00 00 00\n");
    std::filesystem::create_directories(SharedFolder());
    // The shared file says 1 and the program folder's file says 0, so index 1 shows which file was
    // read.
    WriteStartIni(FromNativePath((SharedFolder() / "StartIni.dat").string()), 1);
    const auto dialog = MakeDialog({}, {}, {}, folder);
    EXPECT_EQ(dialog->LanguageIndex(), 1);
    EXPECT_TRUE(dialog->LanguageButton(1)->IsChecked());
}

TEST_F(StartLanguageTest, TheProgramFolderServesWhenTheSharedOneHasNone)
{
    const auto dialog = MakeDialog({}, {}, {}, ProgramFolderWith("[STARTUP_LANGUAGE]\n00 00 00 00\n"));
    EXPECT_EQ(dialog->LanguageIndex(), 0);
    EXPECT_TRUE(dialog->WorkAreaButton(0)->isEnabled());
}

TEST_F(StartLanguageTest, WithoutAFileNoLanguageIsChosenAndTheAreasWait)
{
    const auto dialog = MakeDialog({}, {}, {}, ProgramFolderWith(nullptr));
    EXPECT_EQ(dialog->LanguageIndex(), kNoLanguage);
    for (int k = 0; k < kWorkAreaCount; ++k)
        EXPECT_FALSE(dialog->WorkAreaButton(k)->isEnabled());
}

TEST_F(StartLanguageTest, AnIndexOutsideTheLanguagesIsIgnored)
{
    // Index 5 lies beyond the languages offered, so the dialog falls back to having no language
    // rather than clamping it.
    const auto dialog = MakeDialog({}, {}, {}, ProgramFolderWith("[STARTUP_LANGUAGE]\n00 00 00 05\n"));
    EXPECT_EQ(dialog->LanguageIndex(), kNoLanguage);
}

} // namespace
} // namespace quillon
