/*
 * Tests the list of names saved for sensor and receiver codes. The file holds a count under [ANZ],
 * then for each entry a code under [TYP] and a name under [NAME], closed by [NEXT]. Loading
 * prefers the shared folder and falls back to LoaderDaten\Config below the program folder, while
 * saving writes only to the shared folder and refuses an empty list. SetSavedName accepts only
 * names that read back unchanged.
 */
#include "SensorNameList.h"
#include "Status.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quillon {

// Failures show codes and names instead of object bytes.
void PrintTo(const SensorName& entry, std::ostream* os)
{
    *os << "{" << std::hex << entry.code << std::dec << ", " << ::testing::PrintToString(entry.name) << "}";
}

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<SensorName>;

// Copies the entries out by index so that whole lists can be compared.
Entries EntriesOf(const SensorNameList& list)
{
    Entries entries;
    for (std::size_t i = 0; i < list.Count(); ++i)
        entries.push_back(list.Entry(i));
    return entries;
}

// Used to check that a save leaves no other file behind in the folder.
std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// shared is the folder that saves go to and that Load tries first; program is the program folder
// holding the fallback copy.
class SensorNameListTest : public ::testing::Test {
protected:
    fs::path SavedFile() const { return shared.Path() / "UWSName.cfg"; }

    test::ScratchFolder shared;
    test::ScratchFolder program;
};

TEST_F(SensorNameListTest, SavedEntriesReadBackInOrderAndReplaceTheListThere)
{
    SensorNameList saved;
    // Group 1 of 0x123456 is stored as the code 0x1234560B, as the lookup below and the written
    // file both show.
    ASSERT_EQ(saved.SetSavedName(SensorGroupCode(0x123456, 1), "Keller"), kOk);
    ASSERT_EQ(saved.SetSavedName(ReceiverCode(0xABCDEF), "Gar\xe4ge \xdc" "ber dem Tor"), kOk);
    // Both the largest code and a name of 489 characters, the longest piece a line holds, must
    // round-trip.
    ASSERT_EQ(saved.SetSavedName(0xFFFFFFFF, std::string(489, '\xe9')), kOk);
    ASSERT_EQ(saved.SetSavedName(0, "  Flur / oben  "), kOk);
    ASSERT_EQ(saved.Save(shared.ProgramPath()), kOk);

    SensorNameList loaded;
    ASSERT_EQ(loaded.SetSavedName(0x77, "vorher"), kOk);
    // The entry set before Load is gone afterwards, because the loaded file replaces the whole
    // list.
    ASSERT_EQ(loaded.Load(shared.ProgramPath(), program.ProgramPath()), kOk);
    EXPECT_EQ(EntriesOf(loaded), EntriesOf(saved));
    EXPECT_EQ(loaded.GetSavedName(0x12345600), "") << "group codes keep their group byte";
    EXPECT_EQ(loaded.GetSavedName(0x1234560B), "Keller");
}

TEST_F(SensorNameListTest, WritesOneItemPerLineWithLineFeeds)
{
    SensorNameList list;
    ASSERT_EQ(list.SetSavedName(SensorGroupCode(0x123456, 1), "Keller \xe4"), kOk);
    ASSERT_EQ(list.SetSavedName(ReceiverCode(0x0000A1), "Tor"), kOk);
    ASSERT_EQ(list.Save(shared.ProgramPath()), kOk);
    // Each code is written as four hex bytes, and each entry ends with [NEXT] and an empty line. A
    // receiver code is shifted up one byte, so 0x0000A1 becomes 00 00 A1 00.
    EXPECT_EQ(test::ReadWholeFile(SavedFile()),
              "[ANZ]\n00 00 00 02\n\n"
              "[TYP]\n12 34 56 0B\n[NAME]\nKeller \xe4\n[NEXT]\n\n"
              "[TYP]\n00 00 A1 00\n[NAME]\nTor\n[NEXT]\n\n");
    EXPECT_EQ(FileNames(shared.Path()), std::vector<std::string>{"UWSName.cfg"});
}

TEST_F(SensorNameListTest, EntriesAnnouncedButNotNamedSurviveSaveAndLoad)
{
    // The file announces seven entries but describes only one, and gives it no name.
    shared.Write("UWSName.cfg", "[ANZ]\n00 00 00 07\n[TYP]\n00 00 00 05\n[NEXT]\n");
    SensorNameList list;
    ASSERT_EQ(list.Load(shared.ProgramPath(), program.ProgramPath()), kOk);
    ASSERT_EQ(list.Count(), 7u);
    ASSERT_EQ(list.Save(shared.ProgramPath()), kOk);
    // Entries never described are written with code 0 and an empty name line, so the count stays
    // at seven.
    std::string expectedText = "[ANZ]\n00 00 00 07\n\n[TYP]\n00 00 00 05\n[NAME]\n\n[NEXT]\n\n";
    for (int i = 1; i < 7; ++i)
        expectedText += "[TYP]\n00 00 00 00\n[NAME]\n\n[NEXT]\n\n";
    EXPECT_EQ(test::ReadWholeFile(SavedFile()), expectedText);

    SensorNameList again;
    ASSERT_EQ(again.Load(shared.ProgramPath(), program.ProgramPath()), kOk);
    Entries expected(7);
    expected[0].code = 5;
    EXPECT_EQ(EntriesOf(again), expected);
}

TEST_F(SensorNameListTest, FallsBackToTheProgramsConfigFolderAndPrefersTheSharedFile)
{
    const std::string handWritten = test::ReadWholeFile(fs::path(QUILLON_TEST_DATA) / "sensornames" / "UWSName.cfg");
    // The shared folder has no file, so the copy below the program folder is read, even though the
    // program path given here ends in a backslash.
    program.Write("LoaderDaten/Config/UWSName.cfg", handWritten);
    SensorNameList list;
    ASSERT_EQ(list.Load(shared.ProgramPath(), program.ProgramPath() + "\\"), kOk);
    EXPECT_EQ(EntriesOf(list), (Entries{{0x1234560A, "Keller Nord"}, {0x00ABCD00, "Empf\xe4nger Tor"},
                                        {0x1234560A, "Doppelt"}}));

    // When both folders hold the named file, the shared copy is the one read.
    shared.Write("Namen.cfg", "[ANZ]\n1\n[TYP]\n00 00 00 42\n[NAME]\nGeteilt\n");
    program.Write("LoaderDaten/Config/Namen.cfg", "[ANZ]\n1\n[TYP]\n00 00 00 43\n[NAME]\nProgramm\n");
    ASSERT_EQ(list.Load(shared.ProgramPath(), program.ProgramPath(), "Namen.cfg"), kOk);
    EXPECT_EQ(EntriesOf(list), (Entries{{0x42, "Geteilt"}}));
}

TEST_F(SensorNameListTest, AFileMissingInBothPlacesKeepsTheList)
{
    SensorNameList list;
    ASSERT_EQ(list.SetSavedName(0x1234560A, "Keller"), kOk);
    // A file missing in both places makes Load fail and leaves the list as it was.
    EXPECT_TRUE(Failed(list.Load(shared.ProgramPath(), program.ProgramPath())));
    EXPECT_EQ(EntriesOf(list), (Entries{{0x1234560A, "Keller"}}));
}

TEST_F(SensorNameListTest, TheFirstOfDuplicateCodesIsFoundAndRenamed)
{
    program.Write("LoaderDaten/Config/UWSName.cfg",
                  test::ReadWholeFile(fs::path(QUILLON_TEST_DATA) / "sensornames" / "UWSName.cfg"));
    SensorNameList list;
    ASSERT_EQ(list.Load(shared.ProgramPath(), program.ProgramPath()), kOk);
    // A lookup returns the first entry with that code, and SetSavedName renames only that entry,
    // leaving the later duplicate as it is.
    EXPECT_EQ(list.GetSavedName(0x1234560A), "Keller Nord");
    EXPECT_EQ(list.GetSavedName(0x1234560B), "");

    ASSERT_EQ(list.SetSavedName(0x1234560A, "Keller S\xfc" "d"), kOk);
    EXPECT_EQ(EntriesOf(list), (Entries{{0x1234560A, "Keller S\xfc" "d"}, {0x00ABCD00, "Empf\xe4nger Tor"},
                                        {0x1234560A, "Doppelt"}}));
}

struct ReadCase {
    const char* name;
    std::string file;
    Entries after;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SensorNameListRead : public SensorNameListTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SensorNameListRead, AppliesValuesOnlyToAnnouncedEntries)
{
    const ReadCase& c = GetParam();
    shared.Write("UWSName.cfg", c.file);
    SensorNameList list;
    ASSERT_EQ(list.SetSavedName(0x77, "vorher"), kOk);
    ASSERT_EQ(list.Load(shared.ProgramPath(), program.ProgramPath()), kOk) << c.name;
    EXPECT_EQ(EntriesOf(list), c.after) << c.name;
}

// Cases worth tracing: a bracket in a name makes that line an unknown key, so the lines up to
// [NEXT] are skipped and entry one keeps an empty name. A value line before any key leaves the
// earlier entry in place. [NEXT] ignores its value lines and moves on, so B lands in entry two. A
// second [ANZ] starts over, so 6 fills entry one. A 489-character piece and its tail are two
// values, and the tail wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, SensorNameListRead,
    ::testing::Values(
        ReadCase{"a count of zero leaves the list empty and ignores what follows",
                 "[ANZ]\n00 00 00 00\n[TYP]\n12 34 56 0A\n[NAME]\nKeller\n[NEXT]\n", {}},
        ReadCase{"entries past the count are ignored",
                 "[ANZ]\n1\n[TYP]\n5\n[NAME]\nA\n[NEXT]\n[TYP]\n6\n[NAME]\nB\n[NEXT]\n", {{5, "A"}}},
        ReadCase{"entries short of the count stay empty", "[ANZ]\n3\n[TYP]\n5\n[NAME]\nA\n[NEXT]\n",
                 {{5, "A"}, {}, {}}},
        ReadCase{"a comment in a name cuts it", "[ANZ]\n1\n[NAME]\nKeller // unten\n", {{0, "Keller "}}},
        ReadCase{"a name with a bracket is an unknown key",
                 "[ANZ]\n2\n[TYP]\n1\n[NAME]\nLager [alt]\n00 00 00 09\nLager\n[NEXT]\n[TYP]\n2\n[NAME]\nHof\n",
                 {{1, ""}, {2, "Hof"}}},
        ReadCase{"a second value line overwrites the first", "[ANZ]\n1\n[TYP]\n1\n2\n[NAME]\nA\nB\n", {{2, "B"}}},
        ReadCase{"a value line before any key is ignored", "Keller\n00 00 00 05\n", {{0x77, "vorher"}}},
        ReadCase{"values under the advancing key are ignored", "[ANZ]\n2\n[NEXT]\nX\n[NAME]\nB\n", {{}, {0, "B"}}},
        ReadCase{"keys without regard to case and CR LF endings",
                 "[anz]\r\n1\r\n\r\n[Typ]\r\n00 00 00 0c\r\n[name]\r\nDach\r\n[next]\r\n", {{0xC, "Dach"}}},
        ReadCase{"a key followed by a blank is an unknown key", "[ANZ]\n1\n[NAME] \nDach\n", Entries(1)},
        ReadCase{"a second count starts over", "[ANZ]\n1\n[TYP]\n5\n[NEXT]\n[ANZ]\n2\n[TYP]\n6\n", {{6, ""}, {}}},
        ReadCase{"a line longer than 489 characters is read as two values",
                 "[ANZ]\n1\n[NAME]\n" + std::string(489, 'a') + "b\n", {{0, "b"}}},
        ReadCase{"a count no central can hold leaves the list empty", "[ANZ]\nFF FF FF FF\n[TYP]\n1\n", {}}));

struct SetCase {
    const char* name;
    uint32_t code;
    std::string text;
    bool accepted;
    Entries after;
};

void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

class SensorNameListSet : public SensorNameListTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SensorNameListSet, AcceptsOnlyNamesTheFileReadsBackUnchanged)
{
    const SetCase& c = GetParam();
    SensorNameList list;
    ASSERT_EQ(list.SetSavedName(0x1234560A, "Keller"), kOk);
    // The result of the call must match whether the name was taken, and after a save and a load
    // the list must read back exactly as it is in memory.
    EXPECT_EQ(Succeeded(list.SetSavedName(c.code, c.text)), c.accepted) << c.name;
    EXPECT_EQ(EntriesOf(list), c.after) << c.name;

    ASSERT_EQ(list.Save(shared.ProgramPath()), kOk);
    SensorNameList loaded;
    ASSERT_EQ(loaded.Load(shared.ProgramPath(), program.ProgramPath()), kOk);
    EXPECT_EQ(EntriesOf(loaded), c.after) << c.name;
}

const Entries kUnchanged{{0x1234560A, "Keller"}};

// Empty names, line breaks, a double slash and either bracket are rejected, since each would read
// back differently; single slashes and 489 characters pass, and 490 characters do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SensorNameListSet,
    ::testing::Values(
        SetCase{"an empty name", 0x1234560B, "", false, kUnchanged},
        SetCase{"a new code is appended", 0x1234560B, "Dach", true, {{0x1234560A, "Keller"}, {0x1234560B, "Dach"}}},
        SetCase{"an existing code is renamed", 0x1234560A, "Gew\xf6lbe", true, {{0x1234560A, "Gew\xf6lbe"}}},
        SetCase{"a line feed", 0x1234560A, "Kel\nler", false, kUnchanged},
        SetCase{"a carriage return", 0x1234560A, "Keller\r", false, kUnchanged},
        SetCase{"a comment", 0x1234560A, "Keller // unten", false, kUnchanged},
        SetCase{"an opening bracket", 0x1234560A, "Keller [1", false, kUnchanged},
        SetCase{"a closing bracket", 0x1234560B, "1]", false, kUnchanged},
        SetCase{"single slashes", 0x1234560A, "Keller / Flur /", true, {{0x1234560A, "Keller / Flur /"}}},
        SetCase{"489 characters", 0x1234560A, std::string(489, 'x'), true, {{0x1234560A, std::string(489, 'x')}}},
        SetCase{"490 characters", 0x1234560A, std::string(490, 'x'), false, kUnchanged}));

TEST_F(SensorNameListTest, AnEmptyListWritesNothing)
{
    // An empty list fails to save and creates no file.
    EXPECT_TRUE(Failed(SensorNameList{}.Save(shared.ProgramPath())));
    EXPECT_TRUE(FileNames(shared.Path()).empty());

    // A list emptied by a file counting no entries must not wipe the file either.
    shared.Write("UWSName.cfg", "[ANZ]\n00 00 00 00\n");
    SensorNameList emptied;
    ASSERT_EQ(emptied.SetSavedName(0x1234560A, "Keller"), kOk);
    ASSERT_EQ(emptied.Load(shared.ProgramPath(), program.ProgramPath()), kOk);
    ASSERT_EQ(emptied.Count(), 0u);
    // The file is rewritten after the load, so any write by the save would show.
    shared.Write("UWSName.cfg", "old");
    EXPECT_TRUE(Failed(emptied.Save(shared.ProgramPath())));
    EXPECT_EQ(test::ReadWholeFile(SavedFile()), "old");
}

TEST_F(SensorNameListTest, AFolderThatCannotBeWrittenFailsAndKeepsTheOldFile)
{
    shared.Write("UWSName.cfg", "old");
    SensorNameList list;
    ASSERT_EQ(list.SetSavedName(0x1234560A, "Keller"), kOk);
    // A read-only folder should make the save fail.
    ASSERT_EQ(::chmod(shared.Path().c_str(), 0555), 0);

    // Root writes into any folder; the save runs in a child that gives up root first.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child's exit code carries the result: 0 for the failed save the test expects, 1 for a
    // save that went through, and 2 when root could not be given up. _exit skips destructors, so
    // the child's copies of the scratch folders are not removed.
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        ::_exit(Failed(list.Save(shared.ProgramPath())) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(shared.Path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report the failure";
    EXPECT_EQ(test::ReadWholeFile(SavedFile()), "old");
    // The old file must be untouched, and no other file may be left beside it.
    EXPECT_EQ(FileNames(shared.Path()), std::vector<std::string>{"UWSName.cfg"});
}

} // namespace
} // namespace quillon
