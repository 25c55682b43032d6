/*
 * Keeps normalised entries in a vector, filled from the [IGNORE] section of a file or by Add, and
 * answers whether a port matches one of them. Both sides are normalised before comparing, so
 * "\\.\COM3:" and "COM3" compare equal. Between a bare name and a path, only the path's last
 * component is compared.
 */
#include "IgnorePortList.h"

#include "LineReader.h"
#include "Paths.h"

#include <algorithm>

namespace quillon {
namespace {

std::string_view LastComponent(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool HasSlash(std::string_view text)
{
    return text.find('/') != std::string_view::npos;
}

} // namespace

std::string IgnorePortList::Normalize(std::string_view entry)
{
    static constexpr std::string_view kDevicePrefix = "\\\\.\\";
    std::string text(entry);
    // The search resumes where the erase happened, so back-to-back prefixes are all removed:
    // "\\.\\\.\COM1" becomes "COM1".
    for (std::size_t at = text.find(kDevicePrefix); at != std::string::npos; at = text.find(kDevicePrefix, at))
        text.erase(at, kDevicePrefix.size());
    // Colons go wherever they stand, not only at the end: "COM3:" becomes "COM3".
    std::erase(text, ':');
    return text;
}

void IgnorePortList::Add(std::string_view entry)
{
    std::string normalized = Normalize(entry);
    // Duplicates are checked after normalising, so adding "COM3:" after "COM3" changes nothing.
    if (std::find(entries_.begin(), entries_.end(), normalized) == entries_.end())
        entries_.push_back(std::move(normalized));
}

void IgnorePortList::Load(std::string_view path)
{
    const FilePtr file = OpenFile(path, "r");
    if (file == nullptr)
        return;
    LineReader reader(file.get());
    std::string line;
    bool inSection = false;
    while (reader.Next(line)) {
        // The header is compared exactly; any other bracket line opens a section of no interest.
        if (line == "[IGNORE]")
            inSection = true;
        else if (line.find_first_of("[]") != std::string::npos)
            inSection = false;
        else if (inSection)
            Add(line);
    }
}

bool IgnorePortList::Excludes(std::string_view port) const
{
    const std::string name = Normalize(port);
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::string& entry) {
        if (entry == name)
            return true;
        // A bare device name stands for the device of that name in any folder.
        if (!HasSlash(entry) && HasSlash(name))
            return entry == LastComponent(name);
        if (HasSlash(entry) && !HasSlash(name))
            return LastComponent(entry) == name;
        // Two different paths never match, even with the same last component: "/dev/ttyUSB0" does
        // not exclude "/other/ttyUSB0".
        return false;
    });
}

} // namespace quillon
