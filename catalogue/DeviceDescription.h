#pragma once

#include <string>

// How the program names a radio code: the words shown for it, the device type's name, and where
// the words came from.
namespace quillon {

enum class DescriptionQuality : int {
    Unknown = 0,     // nothing names the code
    TypeOnly = 1,    // only the device type is known
    SavedName = 2,   // a name the user saved for the code
    DeviceWords = 3, // the central's own device list names it
};

// Where a code's words may come from: everything that can name it, or only the name the user saved.
enum class NameSource { AnySource, SavedNameOnly };

struct DeviceDescription {
    std::string description;
    std::string typeName;
    DescriptionQuality quality = DescriptionQuality::Unknown;
};

} // namespace quillon
