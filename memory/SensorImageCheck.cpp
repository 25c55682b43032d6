// Repairs of a sensor image that came from a file or from the sensor, before the screens use it.
#include "CSpeicherManager.h"

#include "CSpeicherEEUWS01.h"
#include "CSpeicherUWS.h"
#include "Status.h"

#include <array>
#include <cstring>

namespace quillon {
namespace {

using Layout = CSpeicherEEUWS01;

constexpr uint8_t kOwnCodeMarker = 0x69;
constexpr uint8_t kNoEntry = 0xFF;
constexpr uint8_t kLastCodeEntry = Layout::kCodeCount - 1;
constexpr uint32_t kCodeBytes = 3;
constexpr uint32_t kRangeBytes = 2 * Layout::kGroupCount;
constexpr uint32_t kStatusBytes = 16;

// Each threshold group's range starts after the previous one ends; the byte before the group area
// stands for the end of the range before the first. The last range ends at the last code entry.
void RepairRanges(uint8_t* g)
{
    for (int k = 0; k < static_cast<int>(kRangeBytes); k += 2) {
        if (g[k] < g[k - 1]) {
            g[k] = static_cast<uint8_t>(g[k - 1] + 1);
            g[k + 1] = g[k];
        }
    }
    if (g[kRangeBytes - 1] < Layout::kCodeCount)
        g[kRangeBytes - 1] = kLastCodeEntry;
}

// Entry 0 is always the first position; positions beyond the code list and repeated entries are
// emptied.
void RepairIndexList(uint8_t* list)
{
    list[0] = 0;
    for (int i = 0; i < Layout::kCodeCount; ++i) {
        if (list[i] >= Layout::kCodeCount)
            list[i] = kNoEntry;
        if (list[i] == kNoEntry)
            continue;
        for (int j = i + 1; j < Layout::kCodeCount; ++j)
            if (list[j] == list[i])
                list[j] = kNoEntry;
    }
}

bool IsBlankCode(const uint8_t* code)
{
    static constexpr std::array<uint8_t, kCodeBytes> kErased{0xFF, 0xFF, 0xFF};
    static constexpr std::array<uint8_t, kCodeBytes> kZero{};
    return std::memcmp(code, kErased.data(), kCodeBytes) == 0 || std::memcmp(code, kZero.data(), kCodeBytes) == 0;
}

} // namespace

int CSpeicherManager::CheckSensorImage()
{
    if (!SensorDesignReady())
        return kFailed;
    // From the byte before the group area through the index list, so g[-1] is in reach.
    uint8_t* before = sensor_->GetPointer(Layout::kGroups - 1, 1 + kRangeBytes + Layout::kCodeCount);
    if (before == nullptr)
        return kFailed;
    uint8_t* groups = before + 1;
    RepairRanges(groups);

    const uint32_t ownCode = sensor_->GetOwnCode();
    if ((ownCode >> 16) != kOwnCodeMarker)
        return kFailed;
    std::array<uint8_t*, Layout::kCodeCount> codes{};
    for (int i = 0; i < Layout::kCodeCount; ++i)
        if (Failed(sensor_->GetCodePointer(i, &codes[static_cast<std::size_t>(i)])))
            return kFailed;
    const std::array<uint8_t, kCodeBytes> own{static_cast<uint8_t>(ownCode >> 16), static_cast<uint8_t>(ownCode >> 8),
                                              static_cast<uint8_t>(ownCode)};
    std::memcpy(codes[0], own.data(), kCodeBytes); // entry 0 is the sensor itself

    RepairIndexList(groups + kRangeBytes);

    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (IsBlankCode(codes[i]))
            continue;
        for (std::size_t j = i + 1; j < codes.size(); ++j) {
            if (std::memcmp(codes[j], codes[i], kCodeBytes) == 0) {
                std::memset(codes[j], 0, kCodeBytes);
                codes[j][kCodeBytes] = kNoEntry;
            }
        }
    }
    return kOk;
}

int CSpeicherManager::ClearSensorStatus()
{
    if (!SensorDesignReady())
        return kFailed;
    uint8_t* status = sensor_->GetPointer(Layout::kStatus, kStatusBytes);
    if (status == nullptr)
        return kFailed;
    std::memset(status, 0, kStatusBytes);
    status[kStatusBytes - 2] = kNoEntry; // byte 0x545
    return kOk;
}

} // namespace quillon
