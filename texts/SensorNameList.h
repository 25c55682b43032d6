#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Names the user gives to radio codes the central's own device list cannot name: a sensor's
// threshold groups and the receivers. Kept in "UWSName.cfg" in the shared data folder.
namespace quillon {

inline constexpr std::string_view kSensorNameFile = "UWSName.cfg";

// Code of a sensor's threshold group 0..4 (A..E): the 3-byte sensor code, then 0x0A..0x0E.
[[nodiscard]] constexpr uint32_t SensorGroupCode(uint32_t sensorCode, int group)
{
    return ((sensorCode & 0xFFFFFFu) << 8) | static_cast<uint32_t>(0x0A + group);
}

// Code of a receiver: its 3-byte code, then 0x00.
[[nodiscard]] constexpr uint32_t ReceiverCode(uint32_t receiverCode)
{
    return (receiverCode & 0xFFFFFFu) << 8;
}

struct SensorName {
    uint32_t code = 0;
    std::string name;

    friend bool operator==(const SensorName&, const SensorName&) = default;
};

class SensorNameList {
public:
    // Reads the file from the shared data folder, else the copy in the program's
    // "LoaderDaten\Config"; fails, and keeps the list, when neither opens.
    [[nodiscard]] int Load(std::string_view sharedDataFolder, std::string_view programFolder,
                           std::string_view fileName = kSensorNameFile);
    // Replaces "UWSName.cfg" in the shared data folder; an empty list writes nothing and fails.
    [[nodiscard]] int Save(std::string_view sharedDataFolder) const;

    // The name of the first entry with the code, else empty.
    [[nodiscard]] std::string GetSavedName(uint32_t code) const;
    // Names the code, appending an entry when none has it; a name the file cannot hold is refused.
    [[nodiscard]] int SetSavedName(uint32_t code, std::string_view name);
    // True for a name that reads back unchanged from the file.
    [[nodiscard]] static bool CanHold(std::string_view name);

    [[nodiscard]] std::size_t Count() const { return entries_.size(); }
    // The entry at the index; an index past the end gives an empty entry.
    [[nodiscard]] const SensorName& Entry(std::size_t index) const;

    // The file's text as Save writes it.
    [[nodiscard]] std::string Format() const;

private:
    std::vector<SensorName> entries_;
};

} // namespace quillon
