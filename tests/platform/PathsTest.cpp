/*
 * Tests the path layer that lets program paths written with backslashes find files on a
 * case-sensitive native file system. NormalizePath and JoinPath build the program form, and
 * ToNativePath and FromNativePath only swap separators. ResolveNativePath matches each component
 * against the disk regardless of case or of whether the name is stored as UTF-8 or Windows-1252,
 * and it prefers an exact spelling. FileExists, OpenFile, NativePathForWriting and CreateFolders
 * build on that lookup and reuse an existing entry in another case. ScratchFolder supplies a
 * temporary folder both as a native path and in program form.
 */
#include "Paths.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::ScratchFolder;

struct NormalizeCase {
    const char* input;
    const char* expected;
};

class NormalizePathTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizePathTest, GivesTheProgramForm)
{
    EXPECT_EQ(NormalizePath(GetParam().input), GetParam().expected) << "input: " << GetParam().input;
}

// Runs of either separator collapse to one backslash and trailing separators are dropped. For
// example, the source text "a//\\/b" is a, two slashes, a backslash, a slash and b, and it ends as
// one backslash between a and b. The root alone stays as one backslash, and a leading "." is kept.
INSTANTIATE_TEST_SUITE_P(
    Paths, NormalizePathTest,
    ::testing::Values(NormalizeCase{"", ""}, NormalizeCase{"name.cfg", "name.cfg"},
                      NormalizeCase{"LoaderDaten/Screen/x.dat", "LoaderDaten\\Screen\\x.dat"},
                      NormalizeCase{"a\\\\b", "a\\b"}, NormalizeCase{"a\\\\\\\\b", "a\\b"},
                      NormalizeCase{"a//\\/b", "a\\b"}, NormalizeCase{"a\\b\\", "a\\b"},
                      NormalizeCase{"a/b///", "a\\b"},
                      // An absolute path keeps exactly one root separator.
                      NormalizeCase{"/home/u/data", "\\home\\u\\data"}, NormalizeCase{"//home//u//", "\\home\\u"},
                      NormalizeCase{"\\\\home\\u", "\\home\\u"}, NormalizeCase{"/", "\\"},
                      NormalizeCase{"\\\\\\", "\\"}, NormalizeCase{"./x//", ".\\x"}));

struct JoinCase {
    const char* folder;
    const char* name;
    const char* expected;
};

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsFolderAndName)
{
    const JoinCase& c = GetParam();
    EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << "folder: " << c.folder << " name: " << c.name;
}

// The name's separators are normalised as in NormalizePath, and exactly one backslash joins the
// parts whether or not the folder already ends in one. An empty name gives the folder alone.
INSTANTIATE_TEST_SUITE_P(
    Paths, JoinPathTest,
    ::testing::Values(JoinCase{"folder", "name", "folder\\name"}, JoinCase{"folder\\", "name", "folder\\name"},
                      JoinCase{"\\usr\\bin\\", "LoaderDaten\\Load.cfg", "\\usr\\bin\\LoaderDaten\\Load.cfg"},
                      JoinCase{"a/b/", "/c//d/", "a\\b\\c\\d"}, JoinCase{"\\", "x", "\\x"},
                      JoinCase{"folder", "", "folder"},
                      // An empty folder is the working folder: a relative name stays relative, while an
                      // absolute one keeps its root (here the only mark of an absolute path).
                      JoinCase{"", "name", "name"}, JoinCase{"", "Sub/name\\", "Sub\\name"},
                      JoinCase{"", "/home//u/Load.cfg", "\\home\\u\\Load.cfg"}));

// Only the separator changes, in both directions; spaces and non-ASCII bytes pass through
// untouched, with no case or encoding conversion.
TEST(NativePathTest, SwapsSeparatorsOnly)
{
    EXPECT_EQ(ToNativePath("\\home\\Ger\xE4te\\Load.cfg"), "/home/Ger\xE4te/Load.cfg");
    EXPECT_EQ(ToNativePath("LoaderDaten\\Load.cfg"), "LoaderDaten/Load.cfg");
    EXPECT_EQ(FromNativePath("/tmp/a b/c"), "\\tmp\\a b\\c");
    EXPECT_EQ(FromNativePath("rel/x"), "rel\\x");
}

// Files on disk (UTF-8 names as written by the test) and the program path that must find them.
struct LookupCase {
    // The file is written relative to the scratch folder with forward slashes, and it is looked up
    // through the program-form path in `asked`.
    const char* onDisk;
    const char* asked;
};

// gtest builds a new fixture for every parameter, so each case has its own ScratchFolder member.
class ResolveTest : public ::testing::TestWithParam<LookupCase> {
protected:
    ScratchFolder scratch_;
};

TEST_P(ResolveTest, FindsTheFileWhateverTheCaseAndEncoding)
{
    // Write returns the native path of the created file, and the resolved path must equal it
    // exactly, spelling included.
    const fs::path file = scratch_.Write(GetParam().onDisk, "contents");
    const std::string asked = JoinPath(scratch_.ProgramPath(), GetParam().asked);

    EXPECT_EQ(ResolveNativePath(asked), file.string());
    EXPECT_TRUE(FileExists(asked));
    const FilePtr opened = OpenFile(asked, "r");
    ASSERT_NE(opened, nullptr);
    char buffer[16] = {};
    // "contents" is 8 bytes, and the zeroed 16-byte buffer keeps it NUL-terminated for
    // EXPECT_STREQ.
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, opened.get()), 8u);
    EXPECT_STREQ(buffer, "contents");
}

// Matching works component by component. Case may differ in folders and in the file name, doubled
// separators in the asked path still match, and a Windows-1252 byte in the asked name finds the
// UTF-8 name on disk in any case. The last case finds a file whose stored name is itself
// Windows-1252 from an upper-case asked name.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveTest,
    ::testing::Values(LookupCase{"Exact/Name.txt", "Exact\\Name.txt"},
                      LookupCase{"loaderdaten/LOAD.CFG", "LoaderDaten\\Load.cfg"},
                      LookupCase{"Screen/Deutsch/Screen000.dat", "SCREEN/deutsch\\\\screen000.DAT"},
                      LookupCase{"Geräte.cfg", "Ger\xE4te.cfg"}, LookupCase{"GERÄTE.CFG", "Ger\xE4te.cfg"},
                      LookupCase{"GERÄTE.CFG", "geräte.cfg"}, LookupCase{"Größe/ÄÖÜ.txt", "GR\xD6\xDF" "E\\\xE4\xF6\xFC.TXT"},
                      // A name copied from Windows keeps its Windows-1252 bytes on disk.
                      LookupCase{"ger\xE4te.cfg", "GER\xC4TE.CFG"}));

TEST(ResolvePreferenceTest, TheExactSpellingWinsOverOtherCases)
{
    // Created in every order, so the folder's listing order cannot pick the right one by chance.
    const std::vector<std::string> names{"GERÄTE.CFG", "geräte.cfg", "Geräte.cfg"};
    // Each rotation of the three names gives another creation order, and every round starts with a
    // new ScratchFolder.
    for (std::size_t first = 0; first < names.size(); ++first) {
        ScratchFolder scratch;
        for (std::size_t k = 0; k < names.size(); ++k)
            scratch.Write(names[(first + k) % names.size()], "x");

        // An asked name that equals one entry byte for byte after conversion to UTF-8 resolves to
        // that entry and not to one of its case variants.
        EXPECT_EQ(ResolveNativePath(JoinPath(scratch.ProgramPath(), "Ger\xE4te.cfg")),
                  (scratch.Path() / "Geräte.cfg").string());
        EXPECT_EQ(ResolveNativePath(JoinPath(scratch.ProgramPath(), "GER\xC4TE.CFG")),
                  (scratch.Path() / "GERÄTE.CFG").string());
    }
}

// Only whole names match. A longer name with the asked name as its prefix, a name differing in one
// letter, a file of that name only in a subfolder, and a path through a missing folder all miss.
// On a miss ResolveNativePath returns the plain ToNativePath form, FileExists is false and
// OpenFile gives null.
TEST(ResolveMissingTest, DoesNotMatchOtherNames)
{
    ScratchFolder scratch;
    scratch.Write("Load.cfgx", "");
    scratch.Write("Gerate.cfg", "");
    scratch.Write("Sub/Load.cfg", "");

    for (const char* asked : {"Load.cfg", "Ger\xE4te.cfg", "Sub\\Other\\Load.cfg", "Other\\Load.cfg"}) {
        const std::string path = JoinPath(scratch.ProgramPath(), asked);
        EXPECT_FALSE(FileExists(path)) << asked;
        EXPECT_EQ(ResolveNativePath(path), ToNativePath(path)) << asked;
        EXPECT_EQ(OpenFile(path, "r"), nullptr) << asked;
    }
}

// Runs a test body in another working folder and goes back afterwards.
class WorkingFolder {
public:
    // Saves the working folder, switches to the given one, and restores the saved one in the
    // destructor. Copying is deleted so the restore happens exactly once.
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path previous_;
};

// With an empty folder JoinPath leaves the path relative, and the resolved native path stays
// relative too, spelled as it is on disk.
TEST(ResolveRelativeTest, RelativePathStaysRelativeToTheWorkingFolder)
{
    ScratchFolder scratch;
    scratch.Write("loaderdaten/LOAD.CFG", "x");
    const WorkingFolder inside(scratch.Path());

    EXPECT_EQ(ResolveNativePath(JoinPath("", "LoaderDaten\\Load.cfg")), "loaderdaten/LOAD.CFG");
    EXPECT_TRUE(FileExists("LoaderDaten\\Load.cfg"));
}

// Only the existing part of the path is matched against the disk. The folder is found as "daten",
// its stored case, while the new file name, which matches nothing, is written in UTF-8 as asked.
TEST(WritingTest, NewFileGetsAUtf8NameInTheExistingFolder)
{
    ScratchFolder scratch;
    fs::create_directory(scratch.Path() / "daten");
    const std::string path = JoinPath(scratch.ProgramPath(), "Daten\\Neu\xE4.txt");

    EXPECT_EQ(NativePathForWriting(path), (scratch.Path() / "daten" / "Neuä.txt").string());
    {
        const FilePtr file = OpenFile(path, "w");
        ASSERT_NE(file, nullptr);
        std::fputs("hallo", file.get());
    }
    EXPECT_EQ(ReadWholeFile(scratch.Path() / "daten" / "Neuä.txt"), "hallo");
    EXPECT_TRUE(FileExists(path));
}

// Writing to a name that differs only in case from an existing file resolves to that file.
// Afterwards the folder still holds a single entry, and it has the new content.
TEST(WritingTest, ExistingFileInOtherCaseIsOverwrittenNotDoubled)
{
    ScratchFolder scratch;
    const fs::path existing = scratch.Write("UWSNAME.CFG", "old");
    const std::string path = JoinPath(scratch.ProgramPath(), "UWSName.cfg");

    EXPECT_EQ(NativePathForWriting(path), existing.string());
    {
        const FilePtr file = OpenFile(path, "w");
        ASSERT_NE(file, nullptr);
        std::fputs("new", file.get());
    }
    EXPECT_EQ(ReadWholeFile(existing), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

// Backslash runs and the trailing separator are normalised, and every missing level is created. A
// second call on the now existing folders also returns true.
TEST(CreateFoldersTest, CreatesMissingParentsWithUtf8Names)
{
    ScratchFolder scratch;
    const std::string path = JoinPath(scratch.ProgramPath(), "Velbrook\\Ger\xE4te\\\\ScreenSpezIni\\");

    EXPECT_TRUE(CreateFolders(path));
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "Velbrook" / "Geräte" / "ScreenSpezIni"));
    EXPECT_TRUE(CreateFolders(path)) << "an existing folder is success";
}

// An existing folder in another case is reused as the parent, so no second folder with the asked
// spelling appears.
TEST(CreateFoldersTest, ReusesAnExistingFolderInOtherCase)
{
    ScratchFolder scratch;
    fs::create_directory(scratch.Path() / "velbrook");

    EXPECT_TRUE(CreateFolders(JoinPath(scratch.ProgramPath(), "Velbrook\\Sub")));
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "velbrook" / "Sub"));
    EXPECT_FALSE(fs::exists(scratch.Path() / "Velbrook"));
}

// A regular file blocks both a path through it and a folder of its name in another case. An empty
// path fails, while the root alone succeeds.
TEST(CreateFoldersTest, FailsWhereARegularFileIsInTheWay)
{
    ScratchFolder scratch;
    scratch.Write("file", "x");

    EXPECT_FALSE(CreateFolders(JoinPath(scratch.ProgramPath(), "file\\Sub")));
    EXPECT_FALSE(CreateFolders(JoinPath(scratch.ProgramPath(), "FILE")));
    EXPECT_FALSE(CreateFolders(""));
    EXPECT_TRUE(CreateFolders("\\"));
}

} // namespace
} // namespace quillon
