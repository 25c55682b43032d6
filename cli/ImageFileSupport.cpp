/*
 * Holds helpers shared by the image-file commands: telling a path's kind by its extension, and
 * loading the shipped data folder and then an image into a manager. Further helpers decide which
 * device records are in use and format hex strings, time words and image text for the terminal.
 */
#include "ImageFileSupport.h"

#include "Folders.h"
#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <cstdio>

namespace quillon::cli {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    // A suffix longer than the text never matches, so the substr offset cannot wrap around.
    return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

ImageKind KindOfImageFile(std::string_view nativePath)
{
    if (EndsWithIgnoringCase(nativePath, ".uwshex"))
        return ImageKind::Sensor;
    if (EndsWithIgnoringCase(nativePath, ".hex"))
        return ImageKind::Central;
    return ImageKind::Unknown;
}

int LoadImageFile(CSpeicherManager& manager, std::string_view nativePath, ImageKind kind)
{
    // The shipped data must load first; on failure the image file is not tried and kFailed is
    // returned.
    if (Failed(manager.LoadAtStartup(GetFolder(FolderKind::Program)))) {
        std::fprintf(stderr, "quillon-cli: the data folder beside the program could not be loaded\n");
        return kFailed;
    }
    const std::string path = FromNativePath(nativePath);
    const int status = kind == ImageKind::Sensor ? manager.LoadSensorHex(path, nullptr)
                                                 : manager.LoadHex(path, nullptr);
    if (Failed(status))
        std::fprintf(stderr, "quillon-cli: \"%.*s\" could not be loaded\n", static_cast<int>(nativePath.size()),
                     nativePath.data());
    return status;
}

bool IsDeviceInUse(const CSpeicher& image, int device)
{
    // Only the first six hex digits, the three address bytes, count. A shorter string fails the
    // size check and counts as unused.
    const std::string address = image.GetDeviceHex(device).substr(0, 6);
    return address.size() == 6 && address != "000000" && address != "FFFFFF";
}

int CountDevicesInUse(const CSpeicher& image)
{
    int count = 0;
    for (int i = 0; i < image.GetDeviceCount(); ++i)
        count += IsDeviceInUse(image, i) ? 1 : 0;
    return count;
}

std::string SpacedHex(std::string_view hex)
{
    std::string spaced;
    // Takes pairs from the start, so an odd-length input ends with a lone digit: "ABC" gives "AB
    // C".
    for (std::size_t pos = 0; pos < hex.size(); pos += 2) {
        if (!spaced.empty())
            spaced.push_back(' ');
        spaced.append(hex.substr(pos, 2));
    }
    return spaced;
}

std::string TimeWordText(uint16_t word)
{
    // For word 0xF1C2 the low 12 bits are 450 minutes, giving 07:30, and the high nibble gives
    // "/F". A low part of 1440 or more, such as 0x0FFF, shows as "--:--".
    const int minutes = word & 0x0FFF;
    char text[16];
    if (minutes < kMinutesPerDay)
        std::snprintf(text, sizeof text, "%02d:%02d/%X", minutes / 60, minutes % 60, word >> 12);
    else
        std::snprintf(text, sizeof text, "--:--/%X", word >> 12);
    return text;
}

std::string TerminalText(std::string_view bytes)
{
    return Windows1252ToUtf8(bytes);
}

} // namespace quillon::cli
