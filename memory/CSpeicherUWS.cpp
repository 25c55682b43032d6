/*
 * Holds the sensor's 64 KiB image on the heap and gives the revision classes bounds-checked access
 * to it. Whole ranges go through GetPointer, Read and Write, single bytes through ByteAt and
 * SetByteAt, and area addresses through PointerTo, which turns GetPointer's null into a failure
 * code. CreateSensorSpeicher chooses the revision class.
 */
#include "CSpeicherUWS.h"

#include "CSpeicherEEUWS01.h"
#include "MessageSink.h"
#include "Status.h"

#include <algorithm>
#include <cstring>

namespace quillon {

// make_unique value-initialises the array, so a new image starts out all zero.
CSpeicherUWS::CSpeicherUWS() : memory_(std::make_unique<std::array<uint8_t, kSize>>()) {}

CSpeicherUWS::~CSpeicherUWS() = default;

void CSpeicherUWS::Clear()
{
    memory_->fill(0);
}

uint8_t* CSpeicherUWS::GetPointer(uint32_t address, uint32_t length)
{
    // 64-bit sum: a huge length must not wrap around into the image.
    if (address > 0xFFFF || uint64_t{address} + length > kSize)
        return nullptr;
    return memory_->data() + address;
}

int CSpeicherUWS::Read(uint8_t* destination, uint32_t address, uint32_t length) const
{
    // Read rejects a range that runs past the end as a whole: address 0xFFF0 with length 0x20
    // fails and copies nothing.
    if (destination == nullptr || address >= kSize || uint64_t{address} + length > kSize)
        return kFailed;
    std::memcpy(destination, memory_->data() + address, length);
    return kOk;
}

int CSpeicherUWS::Write(const uint8_t* source, uint32_t address, uint32_t length)
{
    if (source == nullptr || address > 0xFFFF)
        return kFailed;
    // Unlike Read, Write cuts the range and still reports kOk: address 0xFFF0 with length 0x20
    // copies 16 bytes.
    const uint32_t copied = std::min(length, kSize - address);
    std::memcpy(memory_->data() + address, source, copied);
    return kOk;
}

uint8_t CSpeicherUWS::ByteAt(uint32_t address) const
{
    return address < kSize ? (*memory_)[address] : 0;
}

void CSpeicherUWS::SetByteAt(uint32_t address, uint8_t value)
{
    if (address < kSize)
        (*memory_)[address] = value;
}

int CSpeicherUWS::PointerTo(uint32_t address, uint8_t** out)
{
    if (out == nullptr)
        return kFailed;
    *out = GetPointer(address, 1);
    // Only one byte is asked for, so this proves just that the area's first byte lies inside the
    // image.
    return *out == nullptr ? kFailed : kOk;
}

std::unique_ptr<CSpeicherUWS> CreateSensorSpeicher(int revision)
{
    if (revision == 1)
        return std::make_unique<CSpeicherEEUWS01>();
    ShowError("EEUWS-Design nicht implementiert");
    return nullptr;
}

} // namespace quillon
