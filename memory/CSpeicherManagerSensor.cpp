// The sensor side of the memory model: its default and fast-read files and the operations through
// which the sensor screens and jobs reach the sensor image.
#include "CSpeicherManager.h"

#include "CSpeicherEEUWS01.h"
#include "CSpeicherUWS.h"
#include "DefaultFile.h"
#include "ElementStore.h"
#include "FastReadList.h"
#include "Status.h"

namespace quillon {
namespace {

using Layout = CSpeicherEEUWS01;

// Same bounds as the central transfers, checked against the sensor image size.
bool InSensorRange(uint32_t address, uint32_t length)
{
    return address <= 0xFFFF && length <= 0xFF && address + length <= CSpeicherUWS::kSize;
}

// A failed pointer request leaves no stale pointer behind.
void ClearOut(uint8_t** out)
{
    if (out != nullptr)
        *out = nullptr;
}

// total is set to the list length before the lookup, whatever the lookup returns; with no sensor
// image total is 0 and the call fails.
int RangeOf(const std::vector<std::string>& list, bool hasImage, int index, uint32_t& start, uint32_t& count,
            int& total)
{
    if (!hasImage) {
        total = 0;
        return kFailed;
    }
    total = static_cast<int>(list.size());
    return GetFastReadEntry(list, index, start, count);
}

} // namespace

int CSpeicherManager::UWS_GetData(uint32_t infoId, uint32_t index, std::string_view hexText)
{
    constexpr std::string_view kName = "UWS_GetData";
    // Stores nothing unless a sensor image exists and the sensor design is loaded.
    if (!ReadyToStore(sensor_ != nullptr, SensorDesign(), kName))
        return kFailed;
    const DesignElement* element = GetSensorInfoData(infoId);
    const auto address =
        LocateElement({kName, element, index, IndexRule::BelowCount});
    if (!address)
        return kFailed;
    // The hex text is converted at the element's size before it is written into the sensor image.
    return WriteElement(*sensor_, *address, ElementFromHex(hexText, element->size));
}

int CSpeicherManager::LoadSensorDefault(std::string_view path)
{
    // Hands the file to the shared default reader with UWS_GetData as the store for its entries.
    static constexpr DefaultFileKind kKind{"UWS_Default", "UWS_Default", &CSpeicherManager::UWS_GetData};
    return ReadDefaultFile(*this, kKind, SensorDesign(), path);
}

int CSpeicherManager::LoadSensorFastread(std::string_view path)
{
    // Two sections of one file fill separate lists: [DATEN] feeds GetSensorReadRange and
    // [DATENWRITE] feeds GetSensorWriteRange.
    const FastReadSection sections[] = {
        {"[DATEN]", "UWS Fastread", "UWS_Fastread", &sensorFastRead_},
        {"[DATENWRITE]", "UWS FastreadW", "UWS_FastreadW", &sensorFastWrite_},
    };
    return LoadFastReadFile(path, "UWS Fastread", SensorDesign(), sections);
}

int CSpeicherManager::GetSensorReadRange(int index, uint32_t& start, uint32_t& count, int& total) const
{
    return RangeOf(sensorFastRead_, sensor_ != nullptr, index, start, count, total);
}

int CSpeicherManager::GetSensorWriteRange(int index, uint32_t& start, uint32_t& count, int& total) const
{
    return RangeOf(sensorFastWrite_, sensor_ != nullptr, index, start, count, total);
}

int CSpeicherManager::GetSensorVersion() const
{
    return sensor_ ? sensor_->GetVersion() : 0;
}

int CSpeicherManager::GetSensorSoftwareRevision() const
{
    return sensor_ ? sensor_->GetSoftwareRevision() : 0;
}

int CSpeicherManager::GetSensorGeneral(uint8_t** out)
{
    // out is cleared first, so a caller sees null whenever the design is not ready.
    ClearOut(out);
    return SensorDesignReady() ? sensor_->GetGeneralArea(out) : kFailed;
}

int CSpeicherManager::GetSensorTwilightTimes(uint8_t** out)
{
    ClearOut(out);
    return SensorDesignReady() ? sensor_->GetTwilightTimes(out) : kFailed;
}

int CSpeicherManager::GetSensorGroups(uint8_t** out)
{
    ClearOut(out);
    return SensorDesignReady() ? sensor_->GetGroupArea(out) : kFailed;
}

int CSpeicherManager::GetSensorThresholdHeader(uint8_t** out)
{
    ClearOut(out);
    return SensorDesignReady() ? sensor_->GetThresholdHeader(out) : kFailed;
}

int CSpeicherManager::GetSensorThreshold(uint8_t** out, int k)
{
    ClearOut(out);
    // k must name one of the five groups. Block k lies at 0x0106 + 22·k, so k = 2 gives 22 bytes
    // from 0x0132.
    if (out == nullptr || !SensorDesignReady() || k < 0 || k >= Layout::kGroupCount)
        return kFailed;
    *out = sensor_->GetPointer(Layout::kThresholdBlocks + Layout::kThresholdBlockSize * static_cast<uint32_t>(k),
                               Layout::kThresholdBlockSize);
    return *out != nullptr ? kOk : kFailed;
}

int CSpeicherManager::GetSensorThresholdsActive() const
{
    uint8_t value = 0;
    // The header's first byte; 0 also when the design is not ready or the read fails.
    if (!SensorDesignReady() || Failed(sensor_->Read(&value, Layout::kThresholdHeader, 1)))
        return 0;
    return value;
}

int CSpeicherManager::GetSensorLevel(int k) const
{
    if (!SensorDesignReady() || k < 0 || k >= Layout::kGroupCount)
        return 0;
    // A sensor that never stored a mode runs mode 1.
    const uint8_t level = sensor_->GetLevel(k);
    return level == 0 ? 1 : level;
}

int CSpeicherManager::SetSensorLevel(int k, int value)
{
    return SensorDesignReady() ? sensor_->SetLevel(k, value) : kFailed;
}

int CSpeicherManager::GetSensorSendingInterval() const
{
    return SensorDesignReady() ? sensor_->GetSendingInterval() : 0;
}

int CSpeicherManager::SetSensorSendingInterval(uint8_t value)
{
    if (!SensorDesignReady())
        return kFailed;
    sensor_->SetSendingInterval(value);
    return kOk;
}

uint32_t CSpeicherManager::GetSensorOwnCode() const
{
    // Own code and code count need only a sensor image, not a loaded design.
    return sensor_ ? sensor_->GetOwnCode() : 0;
}

int CSpeicherManager::GetSensorCodeCount() const
{
    return sensor_ ? sensor_->GetCodeCount() : 0;
}

int CSpeicherManager::GetSensorCode(int i, uint8_t** out)
{
    ClearOut(out);
    return sensor_ ? sensor_->GetCodePointer(i, out) : kFailed;
}

int CSpeicherManager::StoreSensorData(uint32_t address, uint32_t length, const uint8_t* data)
{
    // Same checks as the central StoreReadData, against the sensor image.
    if (!sensor_ || data == nullptr || !InSensorRange(address, length))
        return kFailed;
    return sensor_->Write(data, address, length);
}

int CSpeicherManager::ReadSensor(uint32_t address, uint32_t length, uint8_t* destination) const
{
    if (!sensor_ || destination == nullptr || !InSensorRange(address, length))
        return kFailed;
    return sensor_->Read(destination, address, length);
}

void CSpeicherManager::DeleteSensorImage()
{
    sensor_.reset();
}

bool CSpeicherManager::SensorDesignReady() const
{
    // Both conditions are needed: DeleteSensorImage releases the image but leaves the design bit
    // set.
    return sensor_ != nullptr && SensorDesign() == DesignState::Loaded;
}

} // namespace quillon
