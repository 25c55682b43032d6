/*
 * Cross-checks the HEX reader and writer against srec_cat and Python's intelhex, run as shell
 * commands. A missing tool fails the test rather than skipping it. One way, WriteImageBinary makes
 * a random binary image, the tool turns it into HEX at several record lengths, and ExpectLoadsAs
 * loads each result as both the central and the sensor image. The other way, SaveOwnFiles writes
 * both HEX files and the tools turn them back into binaries for a byte comparison.
 */
#include "CSpeicherManager.h"

#include "ImageTestSupport.h"
#include "Paths.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Peers that no one here wrote: srec_cat and Python's intelhex write files we must read, and read
// the files we write to the same bytes.
namespace quillon {
namespace {

using test::Bytes;
using test::Snapshot;

constexpr const char* kPython = "/usr/bin/python3"; // the system's, which sees Debian's modules

bool Succeeds(const std::string& command)
{
    // Output is discarded, and success means std::system reported a zero exit status.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool HasSrecCat()
{
    // The shell's command -v succeeds only when srec_cat is found on the path.
    return Succeeds("command -v srec_cat");
}

bool HasIntelHex()
{
    return Succeeds(std::string(kPython) + " -c 'import intelhex'");
}

std::string Quoted(const std::filesystem::path& path)
{
    // Single quotes keep paths with spaces whole on the shell command line.
    return "'" + path.string() + "'";
}

class HexInteropTest : public test::LoadedManagerTest {
protected:
    // A central unit image of revision 14 in every byte, as a binary file.
    Bytes WriteImageBinary(const char* name)
    {
        // Seed 77 gives a full central-size image. Byte 3 is set to the program revision so the
        // load's porting accepts it.
        Bytes image = test::RandomBytes(77, CSpeicher::kSize);
        image[3] = CSpeicherManager::kProgramRevision;
        folder_.Write(name, std::string(image.begin(), image.end()));
        return image;
    }

    std::filesystem::path Native(std::string_view name) const { return folder_.Path() / std::string(name); }

    void ExpectLoadsAs(std::string_view hexName, const Bytes& image)
    {
        ASSERT_EQ(manager_.LoadHex(ScratchFile(hexName), nullptr), kOk) << hexName;
        // readImage holds the file as read, so it must equal the binary byte for byte.
        EXPECT_EQ(Snapshot(manager_.readImage()), image) << hexName;
        ASSERT_EQ(manager_.LoadSensorHex(ScratchFile(hexName), nullptr), kOk) << hexName;
        EXPECT_EQ(Snapshot(manager_.sensorImage()), image) << hexName;
    }

    // Saves the current and the sensor image and returns both as the bytes they hold.
    std::pair<Bytes, Bytes> SaveOwnFiles()
    {
        const Bytes sensor = test::RandomBytes(78, CSpeicherUWS::kSize);
        EXPECT_EQ(manager_.sensorImage()->Write(sensor.data(), 0, CSpeicherUWS::kSize), kOk);
        // The current image gets 0x8000 sensor bytes taken from offset 0x100, so the central and
        // sensor files differ.
        EXPECT_EQ(manager_.currentImage()->Write(sensor.data() + 0x100, 0x100, 0x8000), kOk);
        EXPECT_EQ(manager_.SaveHex(ScratchFile("own.hex"), nullptr), kOk);
        EXPECT_EQ(manager_.SaveSensorHex(ScratchFile("own.uwshex"), nullptr), kOk);
        return {Snapshot(manager_.currentImage()), sensor};
    }

    Bytes ReadBinary(std::string_view name) const
    {
        const std::string text = test::ReadWholeFile(Native(name));
        return Bytes(text.begin(), text.end());
    }
};

TEST_F(HexInteropTest, FilesOfSrecCatLoad)
{
    ASSERT_TRUE(HasSrecCat()) << "srec_cat is missing: install the srecord package";
    const Bytes image = WriteImageBinary("in.bin");
    // Record lengths of 16, 32 (its default), 45 and 200 bytes.
    for (const char* blockSize : {"16", "32", "45", "200"}) {
        const std::string name = std::string("srec") + blockSize + ".hex";
        // -obs sets the output record length in bytes.
        ASSERT_TRUE(Succeeds("srec_cat " + Quoted(Native("in.bin")) + " -binary -o " + Quoted(Native(name)) +
                             " -intel -obs=" + blockSize));
        ExpectLoadsAs(name, image);
    }
}

TEST_F(HexInteropTest, RecordsLongerThanTwoHundredBytesAreRefused)
{
    ASSERT_TRUE(HasSrecCat()) << "srec_cat is missing: install the srecord package";
    WriteImageBinary("in.bin");
    // Records of 255 bytes exceed the 200-byte limit the test name states, so the load fails and
    // the current image stays unchanged.
    ASSERT_TRUE(Succeeds("srec_cat " + Quoted(Native("in.bin")) + " -binary -o " + Quoted(Native("long.hex")) +
                         " -intel -obs=255"));
    const Bytes current = Snapshot(manager_.currentImage());
    EXPECT_EQ(manager_.LoadHex(ScratchFile("long.hex"), nullptr), kFailed);
    EXPECT_EQ(Snapshot(manager_.currentImage()), current);
}

TEST_F(HexInteropTest, FilesOfIntelHexLoad)
{
    ASSERT_TRUE(HasIntelHex()) << "Python's intelhex is missing: install the python3-intelhex package";
    const Bytes image = WriteImageBinary("in.bin");
    for (const char* count : {"16", "32", "200"}) {
        const std::string name = std::string("py") + count + ".hex";
        // The script takes the input binary, output path and record length from sys.argv.
        ASSERT_TRUE(Succeeds(std::string(kPython) +
                             " -c 'import sys, intelhex; h = intelhex.IntelHex(); h.loadbin(sys.argv[1]); "
                             "h.write_hex_file(sys.argv[2], byte_count=int(sys.argv[3]))' " +
                             Quoted(Native("in.bin")) + " " + Quoted(Native(name)) + " " + count));
        ExpectLoadsAs(name, image);
    }
}

TEST_F(HexInteropTest, SrecCatReadsOurFilesToTheSameBytes)
{
    ASSERT_TRUE(HasSrecCat()) << "srec_cat is missing: install the srecord package";
    const auto [central, sensor] = SaveOwnFiles();
    ASSERT_TRUE(Succeeds("srec_cat " + Quoted(Native("own.hex")) + " -intel -o " + Quoted(Native("own.bin")) +
                         " -binary"));
    ASSERT_TRUE(Succeeds("srec_cat " + Quoted(Native("own.uwshex")) + " -intel -o " +
                         Quoted(Native("own-sensor.bin")) + " -binary"));
    EXPECT_EQ(ReadBinary("own.bin"), central);
    EXPECT_EQ(ReadBinary("own-sensor.bin"), sensor);
}

TEST_F(HexInteropTest, IntelHexReadsOurFilesToTheSameBytes)
{
    ASSERT_TRUE(HasIntelHex()) << "Python's intelhex is missing: install the python3-intelhex package";
    const auto [central, sensor] = SaveOwnFiles();
    // tobinstr with start 0 and size 65536 writes the full 64 KiB, so both binaries compare at
    // full length.
    for (const auto& [hex, bin] : {std::pair{"own.hex", "own.bin"}, std::pair{"own.uwshex", "own-sensor.bin"}}) {
        ASSERT_TRUE(Succeeds(std::string(kPython) +
                             " -c 'import sys, intelhex; h = intelhex.IntelHex(sys.argv[1]); "
                             "open(sys.argv[2], \"wb\").write(h.tobinstr(start=0, size=65536))' " +
                             Quoted(Native(hex)) + " " + Quoted(Native(bin))));
    }
    EXPECT_EQ(ReadBinary("own.bin"), central);
    EXPECT_EQ(ReadBinary("own-sensor.bin"), sensor);
}

} // namespace
} // namespace quillon
