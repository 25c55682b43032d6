#include "DescribeDeviceCode.h"

#include "CSpeicherManager.h"
#include "DeviceCatalogue.h"
#include "DeviceSlots.h"
#include "ScreenDescription.h"
#include "SensorNameList.h"

#include <optional>

namespace quillon {
namespace {

std::string SavedName(const DescriptionSources& sources, uint32_t code)
{
    return sources.savedNames != nullptr ? sources.savedNames->GetSavedName(code) : std::string();
}

// The names of the central's device slots that hold the code: the same radio address, and the
// code's channel unless it is 0; several are joined with " & ". None when no slot holds it.
std::optional<std::string> NamesFromDeviceSlots(const CSpeicherManager& memory, uint32_t code)
{
    const RadioAddress address{static_cast<uint8_t>(code >> 24), static_cast<uint8_t>(code >> 16),
                               static_cast<uint8_t>(code >> 8)};
    const auto channel = static_cast<uint8_t>(code);
    std::optional<std::string> names;
    for (const DeviceSlot& slot : DevicesInUse(memory)) {
        if (slot.address != address || (channel != 0 && slot.word.Channel() != channel))
            continue;
        if (!names)
            names.emplace();
        else if (!names->empty())
            *names += " & ";
        *names += DeviceName(memory, slot);
    }
    return names;
}

} // namespace

DeviceDescription DescribeDeviceCode(const DescriptionSources& sources, uint32_t code, NameSource source)
{
    DeviceDescription result;
    if (source == NameSource::SavedNameOnly) {
        result.description = SavedName(sources, code);
        result.quality = result.description.empty() ? DescriptionQuality::Unknown : DescriptionQuality::SavedName;
        return result;
    }
    // The channel byte is taken as the channel mask here, as the device lists have always done.
    const DeviceTypeRecord* record = sources.catalogue != nullptr
        ? sources.catalogue->FindDeviceTypeOrDefault(static_cast<uint8_t>(code >> 24), static_cast<uint8_t>(code))
        : nullptr;
    // A type the catalogue does not know keeps the names the central and the user gave it.
    if (record != nullptr && sources.commonTexts != nullptr)
        result.typeName = TypeName(*record, *sources.commonTexts);

    if (sources.memory != nullptr) {
        if (std::optional<std::string> names = NamesFromDeviceSlots(*sources.memory, code)) {
            result.description = std::move(*names);
            result.quality = DescriptionQuality::DeviceWords;
        }
    }
    if (result.description.empty()) {
        result.description = SavedName(sources, code);
        if (!result.description.empty())
            result.quality = DescriptionQuality::SavedName;
    }
    if (result.description.empty()) {
        result.description = result.typeName;
        if (!result.description.empty())
            result.quality = DescriptionQuality::TypeOnly;
    }
    return result;
}

} // namespace quillon
