/*
 * Provides the helpers behind the image tests: whole-image snapshots, seeded random bytes,
 * building and splitting Intel-HEX file text, and fixtures that load a manager from the source
 * tree's data folder and save its current image to a scratch folder. LoadedManagerTest::SetUp runs
 * before the other fixture methods; it loads the manager, forces the template's revision byte and
 * rebuilds the current image from that template. ImageFileTest then edits, saves and reads back
 * that current image.
 */
#include "ImageTestSupport.h"

#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <random>

namespace quillon::test {

// A null image gives an empty vector. Otherwise all kSize bytes are read from address 0, and a
// failed read is recorded as a test failure while the buffer is still returned.
Bytes Snapshot(const CSpeicher* image)
{
    Bytes bytes;
    if (image != nullptr) {
        bytes.resize(CSpeicher::kSize);
        EXPECT_EQ(image->Read(bytes.data(), 0, CSpeicher::kSize), kOk);
    }
    return bytes;
}

Bytes Snapshot(CSpeicherUWS* image)
{
    Bytes bytes;
    if (image != nullptr) {
        bytes.resize(CSpeicherUWS::kSize);
        EXPECT_EQ(image->Read(bytes.data(), 0, CSpeicherUWS::kSize), kOk);
    }
    return bytes;
}

// The same seed always gives the same bytes, so a failing test can be repeated exactly.
Bytes RandomBytes(uint32_t seed, std::size_t count)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(count);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(byte(generator));
    return bytes;
}

// Writes one data record for each `perRecord` bytes, with the last one shorter when the size is
// not a multiple. For example, 40 bytes at 16 per record give records at 0, 16 and 32 holding 16,
// 16 and 8 bytes, followed by the end-of-file record.
std::string ImageFileText(const Bytes& image, std::size_t perRecord, std::string_view lineEnd)
{
    std::vector<std::string> lines;
    for (std::size_t address = 0; address < image.size(); address += perRecord) {
        const std::size_t end = std::min(image.size(), address + perRecord);
        lines.push_back(RecordLine(static_cast<uint16_t>(address), 0,
                                   Bytes(image.begin() + static_cast<std::ptrdiff_t>(address),
                                         image.begin() + static_cast<std::ptrdiff_t>(end))));
    }
    lines.push_back(":00000001FF");
    return JoinLines(lines, lineEnd);
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        // Only a CR directly before the LF is removed, so CR LF files and LF files split the same
        // way.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // A final line end adds no empty line, while empty lines inside the text are kept:
        // "a\r\n\nb\n" gives a, an empty line, and b.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd)
{
    std::string text;
    // Every line, the last one included, is followed by lineEnd, so the result always ends with a
    // line end.
    for (const std::string& line : lines)
        text.append(line).append(lineEnd);
    return text;
}

void LoadedManagerTest::SetUp()
{
    // Loads both the central part and the sensor part from the data folder in the source tree.
    ASSERT_EQ(manager_.Load(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"), "LoaderDaten\\Load.cfg",
                            CSpeicherManager::kCentralPart | CSpeicherManager::kSensorPart, nullptr),
              kOk);
    // The revision byte of the template comes from the default values; make sure of it whatever
    // the shipped data holds, so the tests do not depend on that file.
    const uint8_t revision = CSpeicherManager::kProgramRevision;
    ASSERT_EQ(manager_.templateImage()->Write(&revision, 3, 1), kOk);
    // The current image is rebuilt after the write so that it carries the forced revision as well.
    ASSERT_EQ(manager_.RebuildCurrentFromTemplate(), kOk);
    // Messages raised while loading are cleared so that each test sees only its own.
    sink_.Clear();
}

std::string LoadedManagerTest::ScratchFile(std::string_view name) const
{
    return JoinPath(folder_.ProgramPath(), name);
}

std::string LoadedManagerTest::WriteScratch(std::string_view name, std::string_view contents) const
{
    folder_.Write(name, contents);
    return ScratchFile(name);
}

void ImageFileTest::EditPortedItems(uint32_t seed)
{
    CSpeicher& image = *manager_.currentImage();
    const auto hex = [&](std::size_t count) {
        // seed++ gives every item its own random bytes, so no two items draw from the same
        // sequence.
        const Bytes bytes = RandomBytes(seed++, count);
        return BytesToHex(bytes.data(), bytes.size());
    };
    image.SetLocationHex(hex(1));
    image.SetSettingsHex(hex(5));
    image.SetOwnAddressHex(hex(3));
    image.SetOptionFlagsHex(hex(2));
    image.SetDeviceHex(0, hex(7));
    image.SetDeviceHex(80, hex(7));
    image.SetTimeBlockAHex(7, hex(16));
    image.SetTimeBlockBHex(80, hex(16));
    image.SetGroupWeekHex(8, hex(56));
    image.SetGroupRecordHex(4, hex(11), CSpeicherManager::kProgramRevision);
    image.SetDeviceWordHex(33, hex(4));
    image.SetText(2, 59, Cp1252("Küche"));
}

std::string ImageFileTest::SaveCurrent(std::string_view name)
{
    const std::string path = ScratchFile(name);
    // EXPECT rather than ASSERT lets the caller go on to inspect the file even after a failed
    // save.
    EXPECT_EQ(manager_.SaveHex(path, nullptr), kOk);
    return path;
}

std::string ImageFileTest::Contents(std::string_view name) const
{
    // Reads through the folder's native path, not the program path that ScratchFile returns.
    return ReadWholeFile(folder_.Path() / std::string(name));
}

} // namespace quillon::test
