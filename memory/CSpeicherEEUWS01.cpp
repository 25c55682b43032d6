/*
 * Reads and sets single items of one image at fixed addresses: a version byte, a software
 * revision, one level per group kept within 1..4, a sending interval and three-byte codes. Larger
 * areas are handed out as pointers through out-parameters, together with a status result.
 */
#include "CSpeicherEEUWS01.h"

#include "Status.h"
#include "TextHelpers.h"

namespace quillon {

namespace {

// Only the first three bytes of each code-list entry become hex, whatever the entry stride.
constexpr uint32_t kCodeBytes = 3;
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 4;

} // namespace

int CSpeicherEEUWS01::GetVersion() const
{
    // Any byte other than 1 reads as version 0.
    return ByteAt(kRevision) == 1 ? 1 : 0;
}

uint8_t CSpeicherEEUWS01::GetSoftwareRevision() const
{
    return ByteAt(kSoftwareRevision);
}

uint8_t CSpeicherEEUWS01::GetLevel(int k) const
{
    if (k < 0 || k >= kGroupCount)
        return 0;
    return ByteAt(kLevels + static_cast<uint32_t>(k));
}

int CSpeicherEEUWS01::SetLevel(int k, int value)
{
    // A refused index or a level outside 1..4 writes nothing and returns 0, which no stored level
    // equals; for example, SetLevel(0, 5) gives 0.
    if (k < 0 || k >= kGroupCount || value < kLowestLevel || value > kHighestLevel)
        return 0;
    SetByteAt(kLevels + static_cast<uint32_t>(k), static_cast<uint8_t>(value));
    return value;
}

int CSpeicherEEUWS01::GetThresholdHeader(uint8_t** out)
{
    return PointerTo(kThresholdHeader, out);
}

uint8_t CSpeicherEEUWS01::GetSendingInterval() const
{
    return ByteAt(kSendingInterval);
}

void CSpeicherEEUWS01::SetSendingInterval(uint8_t value)
{
    SetByteAt(kSendingInterval, value);
}

int CSpeicherEEUWS01::GetTwilightTimes(uint8_t** out)
{
    return PointerTo(kTwilightTimes, out);
}

int CSpeicherEEUWS01::GetGroupArea(uint8_t** out)
{
    return PointerTo(kGroups, out);
}

int CSpeicherEEUWS01::GetCodeCount() const
{
    return kCodeCount;
}

uint32_t CSpeicherEEUWS01::GetOwnCode() const
{
    // The first byte is the highest, so bytes 12 34 56 give 0x123456.
    return (uint32_t{ByteAt(kOwnCode)} << 16) | (uint32_t{ByteAt(kOwnCode + 1)} << 8) | ByteAt(kOwnCode + 2);
}

std::string CSpeicherEEUWS01::GetCodeHex(int i) const
{
    if (i < 0 || i >= kCodeCount)
        return {};
    // Entry i starts at kCodeList + i * kCodeEntrySize.
    return BytesToHex(memory_->data() + kCodeList + kCodeEntrySize * static_cast<uint32_t>(i), kCodeBytes);
}

int CSpeicherEEUWS01::GetCodePointer(int i, uint8_t** out)
{
    // Cleared first, so a refused index leaves the caller with null rather than an old pointer.
    if (out != nullptr)
        *out = nullptr;
    if (i < 0 || i >= kCodeCount)
        return kFailed;
    return PointerTo(kCodeList + kCodeEntrySize * static_cast<uint32_t>(i), out);
}

int CSpeicherEEUWS01::GetGeneralArea(uint8_t** out)
{
    return PointerTo(kGeneral, out);
}

} // namespace quillon
