/*
 * Tests GetFolder and ProgramFolderOf under controlled environment variables and scratch folders.
 * ScopedEnvironment sets or clears XDG_DATA_HOME and HOME for one test and restores them when it
 * is destroyed, so no setting leaks into later tests. Expected results are built from the scratch
 * folder's program form, which uses backslashes and ends in exactly one backslash.
 */
#include "Folders.h"

#include "Paths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

// Sets (or removes) an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        // previous_ stays empty when the variable was unset, so the destructor unsets it instead
        // of leaving an empty value behind.
        if (const char* old = std::getenv(name))
            previous_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (previous_)
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    // Copies are deleted so that no value is ever restored twice.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

TEST(FoldersTest, SharedDataFolderComesFromXdgDataHome)
{
    ScratchFolder scratch;
    const ScopedEnvironment xdg("XDG_DATA_HOME", scratch.Path().c_str());

    EXPECT_EQ(GetFolder(FolderKind::SharedData), scratch.ProgramPath() + "\\");
    // GetFolder also takes a plain int: 2 matches SharedData, 0 matches Program, and other numbers
    // give "".
    EXPECT_EQ(GetFolder(2), scratch.ProgramPath() + "\\");
}

TEST(FoldersTest, TrailingSlashOfXdgDataHomeGivesNoDoubledSeparator)
{
    ScratchFolder scratch;
    // Two trailing slashes still yield a single closing backslash; root is destroyed before xdg,
    // so the variables are restored in reverse order.
    const ScopedEnvironment xdg("XDG_DATA_HOME", (scratch.Path().string() + "//").c_str());

    EXPECT_EQ(GetFolder(FolderKind::SharedData), scratch.ProgramPath() + "\\");

    const ScopedEnvironment root("XDG_DATA_HOME", "/");
    EXPECT_EQ(GetFolder(FolderKind::SharedData), "\\");
}

TEST(FoldersTest, WithoutAnAbsoluteXdgDataHomeTheHomeFolderIsUsed)
{
    ScratchFolder scratch;
    const ScopedEnvironment home("HOME", scratch.Path().c_str());
    // HOME/.local/share is the fallback both when XDG_DATA_HOME is unset and when it is relative.
    const std::string expected = scratch.ProgramPath() + "\\.local\\share\\";
    {
        // The inner scope restores the variable before the relative value is set.
        const ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(GetFolder(FolderKind::SharedData), expected);
    }
    const ScopedEnvironment relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(GetFolder(FolderKind::SharedData), expected);
}

TEST(FoldersTest, SharedDataSubfolderCanBeCreatedBelowIt)
{
    ScratchFolder scratch;
    const ScopedEnvironment xdg("XDG_DATA_HOME", scratch.Path().c_str());

    // CreateFolders must make every missing level of the shared subfolder path down to
    // ScreenSpezIni.
    const std::string shared = NormalizePath(GetFolder(FolderKind::SharedData) + kSharedDataSubfolder);
    ASSERT_TRUE(CreateFolders(JoinPath(shared, "ScreenSpezIni")));

    EXPECT_TRUE(fs::is_directory(scratch.Path() / "Velbrook" / "Sylvane" / "KX Pellworth - 4410" / "ScreenSpezIni"));
}

TEST(FoldersTest, ProgramFolderHoldsTheRunningProgram)
{
    const std::string folder = GetFolder(FolderKind::Program);
    ASSERT_GE(folder.size(), 2u);
    EXPECT_EQ(folder.front(), '\\');
    EXPECT_EQ(folder.back(), '\\');
    // The test binary is expected to sit in the program folder under this name.
    EXPECT_TRUE(FileExists(folder + "quillon_platform_tests"));
    EXPECT_EQ(GetFolder(0), folder);
}

// Where a program file finds its data folder: beside itself (the build tree, a copied folder), or
// in <prefix>/share/quillon for a program installed to <prefix>/bin.
TEST(FoldersTest, ProgramFolderIsWhereTheDataFolderIs)
{
    struct Case {
        const char* name;
        bool dataBeside;
        bool dataInShare;
        const char* expected; // below the scratch folder
    };
    // Order of preference: LoaderDaten beside the program, then share/quillon, and otherwise the
    // program's own bin folder.
    const Case cases[] = {
        {"data beside the program", true, false, "\\usr\\bin\\"},
        {"installed: data in the share folder", false, true, "\\usr\\share\\quillon\\"},
        {"both: the data beside wins", true, true, "\\usr\\bin\\"},
        {"none: the program's own folder", false, false, "\\usr\\bin\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scratch folder, so folders made for one case cannot affect the
        // next.
        ScratchFolder scratch;
        fs::create_directories(scratch.Path() / "usr" / "bin");
        if (c.dataBeside)
            fs::create_directories(scratch.Path() / "usr" / "bin" / "LoaderDaten");
        if (c.dataInShare)
            fs::create_directories(scratch.Path() / "usr" / "share" / "quillon" / "LoaderDaten");
        const std::string program = (scratch.Path() / "usr" / "bin" / "quillon").string();

        EXPECT_EQ(ProgramFolderOf(program), scratch.ProgramPath() + c.expected);
    }
}

TEST(FoldersTest, UnknownKindsGiveAnEmptyText)
{
    EXPECT_EQ(GetFolder(-1), "");
    EXPECT_EQ(GetFolder(3), "");
}

} // namespace
} // namespace quillon
