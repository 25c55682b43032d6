#include "AtomicFile.h"

#include "Paths.h"
#include "Status.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::ScratchFolder;

std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    std::string ProgramPath(const char* name) const { return JoinPath(scratch_.ProgramPath(), name); }

    ScratchFolder scratch_;
};

TEST_F(AtomicFileTest, ReplacesTheContentsCompletely)
{
    const fs::path file = scratch_.Write("Ger\xC3\xA4te.cfg", std::string(5000, 'o'));
    const std::string contents("neu\r\n\0mit Null\r\n", 17);

    EXPECT_EQ(ReplaceFileAtomically(ProgramPath("GER\xC4TE.CFG"), contents), kOk);

    EXPECT_EQ(ReadWholeFile(file), contents);
    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"Geräte.cfg"});
}

TEST_F(AtomicFileTest, CreatesANewFileWithAUtf8Name)
{
    EXPECT_EQ(ReplaceFileAtomically(ProgramPath("UWSName\xE4.cfg"), "x"), kOk);
    EXPECT_EQ(ReadWholeFile(scratch_.Path() / "UWSNameä.cfg"), "x");
    EXPECT_EQ(Entries(scratch_.Path()).size(), 1u);
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheOldFile)
{
    for (const mode_t mode : {0600u, 0640u, 0755u}) {
        const fs::path file = scratch_.Write("Start.dat", "alt");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);

        ASSERT_EQ(ReplaceFileAtomically(ProgramPath("Start.dat"), "neu"), kOk);

        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST_F(AtomicFileTest, WritesThroughASymbolicLink)
{
    const fs::path real = scratch_.Write("real/Start.dat", "alt");
    const fs::path link = scratch_.Path() / "Start.dat";
    fs::create_symlink(real, link);

    EXPECT_EQ(ReplaceFileAtomically(ProgramPath("Start.dat"), "neu"), kOk);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(real), "neu");
    EXPECT_EQ(Entries(real.parent_path()), std::set<std::string>{"Start.dat"});
}

TEST_F(AtomicFileTest, FailsWhenTheTargetIsAFolderAndLeavesNothingBehind)
{
    fs::create_directory(scratch_.Path() / "Start.dat");
    scratch_.Write("Start.dat/inside", "keep");

    EXPECT_TRUE(Failed(ReplaceFileAtomically(ProgramPath("Start.dat"), "neu")));

    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"Start.dat"});
    EXPECT_EQ(ReadWholeFile(scratch_.Path() / "Start.dat" / "inside"), "keep");
}

TEST_F(AtomicFileTest, FailsWhenTheFolderIsARegularFile)
{
    const fs::path blocker = scratch_.Write("Ordner", "no folder");

    EXPECT_TRUE(Failed(ReplaceFileAtomically(ProgramPath("Ordner\\Start.dat"), "neu")));

    EXPECT_EQ(ReadWholeFile(blocker), "no folder");
    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"Ordner"});
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const std::string old(100, 'a');
    const fs::path file = scratch_.Write("Start.dat", old);
    const std::string path = ProgramPath("Start.dat");

    // A file size limit makes the write itself fail, even for root; the limit only lives in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        ::_exit(Failed(ReplaceFileAtomically(path, std::string(100000, 'b'))) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the replacement must report the failure";

    EXPECT_EQ(ReadWholeFile(file), old);
    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"Start.dat"});
}

} // namespace
} // namespace quillon
