/*
 * Tests ReplaceFileAtomically, CheckReplaceable and OpenFile against a scratch folder. Each test
 * calls the function with a program-form path built by ProgramPath, then checks the result through
 * native std::filesystem paths. It checks the contents and mode of the target and also the whole
 * folder listing from Entries, so a stray temporary file beside the target fails the test. The
 * refusal cases run as a parameterized suite that compares inode and mode before and after the
 * call. The write-failure case runs the replacement in a forked child so that a file size limit
 * never touches the test process.
 */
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
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::ScratchFolder;

// Collects only the names directly inside folder, without descending, so a test can compare the
// complete listing and catch any extra entry such as a leftover temporary file.
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    // Program-form paths use backslashes between folders, so a name like "Ordner\\Start.dat"
    // reaches into a subfolder of the scratch folder.
    std::string ProgramPath(const char* name) const { return JoinPath(scratch_.ProgramPath(), name); }

    ScratchFolder scratch_;
};

TEST_F(AtomicFileTest, ReplacesTheContentsCompletely)
{
    // The file on disk and the program path below differ in their bytes and in letter case; the
    // existing file must still be found and replaced, not joined by a second file.
    const fs::path file = scratch_.Write("Ger\xC3\xA4te.cfg", std::string(5000, 'o'));
    // The explicit length of 17 keeps the embedded NUL and the text after it, and the CR LF pairs
    // show that the contents go out byte for byte with no line-ending conversion.
    const std::string contents("neu\r\n\0mit Null\r\n", 17);

    EXPECT_EQ(ReplaceFileAtomically(ProgramPath("GER\xC4TE.CFG"), contents), kOk);

    EXPECT_EQ(ReadWholeFile(file), contents);
    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"Geräte.cfg"});
}

TEST_F(AtomicFileTest, CreatesANewFileWithAUtf8Name)
{
    // The bytes of this name differ from the expected native name; the new file must appear under
    // that native name and be the only entry in the folder.
    EXPECT_EQ(ReplaceFileAtomically(ProgramPath("UWSName\xE4.cfg"), "x"), kOk);
    EXPECT_EQ(ReadWholeFile(scratch_.Path() / "UWSNameä.cfg"), "x");
    EXPECT_EQ(Entries(scratch_.Path()).size(), 1u);
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheOldFile)
{
    // Each mode is set on a freshly written file, and the replaced file must carry the same bits
    // under the 07777 mask rather than a default creation mode.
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
    // The link lives in the scratch folder and points into real/; the replacement must go to the
    // link's target, keep the link as a link, and leave no temporary file beside the target.
    fs::create_symlink(real, link);

    EXPECT_EQ(ReplaceFileAtomically(ProgramPath("Start.dat"), "neu"), kOk);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(real), "neu");
    EXPECT_EQ(Entries(real.parent_path()), std::set<std::string>{"Start.dat"});
}

TEST_F(AtomicFileTest, FailsWhenTheTargetIsAFolderAndLeavesNothingBehind)
{
    // A non-empty folder takes the target's name; the call must fail, keep the folder and its
    // file, and create nothing beside it.
    fs::create_directory(scratch_.Path() / "Start.dat");
    scratch_.Write("Start.dat/inside", "keep");

    EXPECT_TRUE(Failed(ReplaceFileAtomically(ProgramPath("Start.dat"), "neu")));

    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"Start.dat"});
    EXPECT_EQ(ReadWholeFile(scratch_.Path() / "Start.dat" / "inside"), "keep");
}

// Only a regular file is replaced: a FIFO, a write-protected file (protected even from root) and a
// symbolic link to a FIFO stay what they are, and nothing is left beside them.
struct RefusedTargetCase {
    const char* name;
    std::function<void(const fs::path& target)> make;
};

class AtomicFileRefusalTest : public AtomicFileTest, public ::testing::WithParamInterface<RefusedTargetCase> {};

TEST_P(AtomicFileRefusalTest, RefusesTheTargetAndLeavesItAsItWas)
{
    // make builds the target, and before records its inode and mode so the test can show the
    // target was neither swapped for a new file nor changed.
    const fs::path target = scratch_.Path() / "Start.dat";
    GetParam().make(target);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    // ::stat follows the link, so only the write-protected case is a regular file and expects
    // Protected; the FIFO and the link to a FIFO both expect NotAFile.
    EXPECT_EQ(CheckReplaceable(ProgramPath("Start.dat")),
              S_ISREG(before.st_mode) ? Replaceable::Protected : Replaceable::NotAFile);
    EXPECT_TRUE(Failed(ReplaceFileAtomically(ProgramPath("Start.dat"), "neu")));

    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // In the link case the folder holds the link and the FIFO it points to, so two entries are
    // right; any further entry would be a leftover file.
    EXPECT_EQ(Entries(target.parent_path()).size(), fs::is_symlink(target) ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AtomicFileRefusalTest,
    ::testing::Values(RefusedTargetCase{"Fifo", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); }},
                      RefusedTargetCase{"WriteProtected",
                                        [](const fs::path& t) {
                                            { std::ofstream(t) << "alt"; }
                                            ASSERT_EQ(::chmod(t.c_str(), 0444), 0);
                                        }},
                      RefusedTargetCase{"LinkToAFifo",
                                        [](const fs::path& t) {
                                            const fs::path fifo = t.parent_path() / "fifo";
                                            ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
                                            fs::create_symlink(fifo, t);
                                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, CheckNamesAMissingFolder)
{
    // The folder "fehlt" does not exist, which gives NoFolder; a missing file in an existing
    // folder is still Yes.
    EXPECT_EQ(CheckReplaceable(ProgramPath("fehlt\\Start.dat")), Replaceable::NoFolder);
    EXPECT_EQ(CheckReplaceable(ProgramPath("Start.dat")), Replaceable::Yes);
}

// Reading a FIFO would wait for a writer for ever; a device would never end.
TEST_F(AtomicFileTest, OpenFileReadsOnlyRegularFiles)
{
    const fs::path fifo = scratch_.Path() / "x.hex";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(OpenFile(ProgramPath("x.hex"), "r"), nullptr);
    EXPECT_EQ(OpenFile("/dev/zero", "r"), nullptr);
    // The scratch folder itself is a directory and must be refused as well; only the regular file
    // y.hex below opens.
    EXPECT_EQ(OpenFile(scratch_.ProgramPath(), "r"), nullptr);
    scratch_.Write("y.hex", "data");
    EXPECT_NE(OpenFile(ProgramPath("y.hex"), "r"), nullptr);
}

TEST_F(AtomicFileTest, FailsWhenTheFolderIsARegularFile)
{
    const fs::path blocker = scratch_.Write("Ordner", "no folder");

    // The folder part of the path names a regular file, so the replacement must fail and leave
    // that file and the listing unchanged.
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
        // With SIGXFSZ ignored, crossing the size limit becomes a write error instead of killing
        // the child, so ReplaceFileAtomically gets the chance to report failure.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes is enough for the 100-byte old file but not for the 100000 new bytes, so only
        // the new write breaks the limit.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        ::_exit(Failed(ReplaceFileAtomically(path, std::string(100000, 'b'))) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the replacement must report the failure";

    // The child has finished, so the old 100 bytes must still be there and no temporary file may
    // remain.
    EXPECT_EQ(ReadWholeFile(file), old);
    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"Start.dat"});
}

} // namespace
} // namespace quillon
