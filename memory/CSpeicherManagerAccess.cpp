// The operations through which screens and jobs read and change the current image (and, where
// named, the read image).
#include "CSpeicherManager.h"

#include "Status.h"
#include "TextHelpers.h"

#include <cstring>
#include <string>

namespace quillon {
namespace {

// One byte given by a one-byte hex operation of the image.
int ByteFromHex(const std::string& hex)
{
    // Takes the first two characters as the byte's hex field; a shorter string counts as 0.
    return hex.size() >= 2 ? static_cast<int>(ParseHexField(hex, 2)) : 0;
}

// Counterpart of ByteFromHex: one byte as the hex text the image's hex setters take.
std::string HexOfByte(uint8_t value)
{
    return BytesToHex(&value, 1);
}

bool InRange(uint32_t address, uint32_t length)
{
    // Bounds one transfer: a 16-bit address, at most 255 bytes, ending inside the image. The first
    // two checks keep address + length far below uint32_t overflow, so the last comparison is
    // exact.
    return address <= 0xFFFF && length <= 0xFF && address + length <= CSpeicher::kSize;
}

} // namespace

const CSpeicher* CSpeicherManager::Selected(ImageCopy copy) const
{
    // With no current image neither copy is returned, so the read image is reachable only while a
    // current image exists. A Read request with no read image gives null.
    if (!current_)
        return nullptr;
    return copy == ImageCopy::Read ? read_.get() : current_.get();
}

int CSpeicherManager::GetImageVersion(ImageCopy copy) const
{
    const CSpeicher* image = Selected(copy);
    // These getters return 0 when no image is selected, so a missing image and a stored 0 look the
    // same to callers.
    return image != nullptr ? image->GetVersion() : 0;
}

int CSpeicherManager::GetImageFirmwareProgram(ImageCopy copy) const
{
    const CSpeicher* image = Selected(copy);
    return image != nullptr ? image->GetFirmwareProgram() : 0;
}

int CSpeicherManager::GetImageFirmwareBuild(ImageCopy copy) const
{
    const CSpeicher* image = Selected(copy);
    return image != nullptr ? image->GetFirmwareBuild() : 0;
}

int CSpeicherManager::GetNameCount(ImageCopy copy) const
{
    const CSpeicher* image = Selected(copy);
    return image != nullptr ? image->GetNameCount() : 0;
}

int CSpeicherManager::GetNameCount2(ImageCopy copy) const
{
    const CSpeicher* image = Selected(copy);
    return image != nullptr ? image->GetNameCount2() : 0;
}

int CSpeicherManager::GetDeviceWordCount() const
{
    return current_ ? current_->GetDeviceWordCount() : 0;
}

int CSpeicherManager::GetTimeBlock(int i, uint8_t* block, int which) const
{
    // The device index is checked against the current image's device count before delegating;
    // which is passed on as given.
    if (!current_ || block == nullptr || i < 0 || i >= current_->GetDeviceCount())
        return kFailed;
    return current_->GetTimeBlock(i, block, which);
}

int CSpeicherManager::SetTimeBlock(int i, const uint8_t* block, int which)
{
    if (!current_ || block == nullptr || i < 0 || i >= current_->GetDeviceCount())
        return kFailed;
    // Success here means only that the checks passed.
    current_->SetTimeBlock(i, block, which);
    return kOk;
}

int CSpeicherManager::GetDeviceWord(int i, uint32_t* value) const
{
    // i is passed on without a range check here.
    return current_ ? current_->GetDeviceWord(i, value) : kFailed;
}

int CSpeicherManager::SetDeviceWord(int i, uint32_t value)
{
    if (!current_)
        return kFailed;
    current_->SetDeviceWord(i, value);
    return kOk;
}

int CSpeicherManager::GetDeviceAddress(int i, uint8_t* out) const
{
    if (!current_ || out == nullptr || i < 0 || i >= current_->GetDeviceCount())
        return kFailed;
    DeviceRecord record;
    if (Failed(current_->GetDevice(i, &record)))
        return kFailed;
    // The radio address is the record's first three bytes, stored little-endian in `head`.
    out[0] = static_cast<uint8_t>(record.head & 0xFF);
    // For example, head 0x00ABCDEF gives out = {0xEF, 0xCD, 0xAB}; bits above the third byte are
    // dropped.
    out[1] = static_cast<uint8_t>((record.head >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>((record.head >> 16) & 0xFF);
    return kOk;
}

int CSpeicherManager::GetGroupRecord(int g, GroupRecord* record) const
{
    return current_ ? current_->GetGroupRecord(g, record) : kFailed;
}

int CSpeicherManager::SetGroupRecord(int g, const GroupRecord& record)
{
    if (!current_)
        return kFailed;
    current_->SetGroupRecord(g, record);
    return kOk;
}

int CSpeicherManager::GetGroupWeek(int g, uint8_t* block) const
{
    if (!current_ || g < 0 || g >= current_->GetGroupCount())
        return kFailed;
    return current_->GetGroupWeek(g, block);
}

int CSpeicherManager::SetGroupWeek(int g, const uint8_t* block)
{
    if (!current_ || block == nullptr || g < 0 || g >= current_->GetGroupCount())
        return kFailed;
    current_->SetGroupWeek(g, block);
    return kOk;
}

int CSpeicherManager::GetLocation() const
{
    // The location is stored as hex text in the image and read back here as a byte. It is 0 with
    // no image or with text shorter than two characters.
    return current_ ? ByteFromHex(current_->GetLocationHex()) : 0;
}

int CSpeicherManager::SetLocation(uint8_t value)
{
    if (!current_)
        return kFailed;
    current_->SetLocationHex(HexOfByte(value));
    return kOk;
}

int CSpeicherManager::GetDisplayBrightness() const
{
    return current_ ? ByteFromHex(current_->GetDisplayBrightnessHex()) : 0;
}

int CSpeicherManager::SetDisplayBrightness(uint8_t value)
{
    if (!current_)
        return kFailed;
    current_->SetDisplayBrightnessHex(HexOfByte(value));
    return kOk;
}

int CSpeicherManager::GetLanguage() const
{
    return current_ ? current_->GetLanguage() : 0;
}

int CSpeicherManager::SetLanguage(int language)
{
    return current_ ? current_->SetLanguage(language) : kFailed;
}

std::string CSpeicherManager::GetLanguageName(int language) const
{
    return current_ ? current_->GetLanguageName(language) : std::string();
}

int CSpeicherManager::GetDisplayContrast() const
{
    return current_ ? current_->GetDisplayContrast() : 0;
}

int CSpeicherManager::SetDisplayContrast(int value)
{
    if (!current_)
        return kFailed;
    current_->SetDisplayContrast(value);
    return kOk;
}

int CSpeicherManager::GetHour() const
{
    return current_ ? current_->GetHour() : 0;
}

int CSpeicherManager::SetHour(int hour)
{
    if (!current_)
        return kFailed;
    current_->SetHour(hour);
    return kOk;
}

int CSpeicherManager::GetMinute() const
{
    return current_ ? current_->GetMinute() : 0;
}

int CSpeicherManager::SetMinute(int minute)
{
    if (!current_)
        return kFailed;
    current_->SetMinute(minute);
    return kOk;
}

int CSpeicherManager::GetKeySound() const
{
    return current_ ? current_->GetKeySound() : 0;
}

int CSpeicherManager::SetKeySound(int value)
{
    if (!current_)
        return kFailed;
    current_->SetKeySound(value);
    return kOk;
}

int CSpeicherManager::SetOptionFlag(int k, uint8_t value)
{
    if (!current_)
        return kFailed;
    current_->SetOptionFlag(k, value);
    return kOk;
}

int CSpeicherManager::TestOptionBit(uint8_t mask) const
{
    // Tests the mask against option flag 0 only and gives 1 or 0. For example, flag 0x05 with mask
    // 0x04 gives 1, and with mask 0x02 gives 0.
    return current_ && (current_->GetOptionFlag(0) & mask) != 0 ? 1 : 0;
}

std::string CSpeicherManager::GetNumberedText(int language, int number) const
{
    return current_ ? current_->GetNumberedText(language, number) : std::string();
}

std::string CSpeicherManager::GetName(int n, ImageCopy copy) const
{
    if (!current_)
        return {};
    // The language is always the one the current configuration shows.
    const int language = current_->GetLanguage();
    // With ImageCopy::Read the text comes from the read image but in the current image's language.
    const CSpeicher* image = Selected(copy);
    return image != nullptr ? image->GetText(language, n) : std::string();
}

int CSpeicherManager::SetName(int n, std::string_view text)
{
    if (!current_)
        return kFailed;
    // Writes in the language the current configuration shows, the same language GetName reads in.
    current_->SetText(current_->GetLanguage(), n, text);
    return kOk;
}

int CSpeicherManager::StoreReadData(uint32_t address, uint32_t length, const uint8_t* data)
{
    // Bytes stored here go only into the read image, and only after the read image has been
    // created.
    if (!read_ || data == nullptr || !InRange(address, length))
        return kFailed;
    return read_->Write(data, address, length);
}

int CSpeicherManager::ReadCurrent(uint32_t address, uint32_t length, uint8_t* destination) const
{
    if (!current_ || destination == nullptr || !InRange(address, length))
        return kFailed;
    return current_->Read(destination, address, length);
}

int CSpeicherManager::CreateReadImage(int revision)
{
    // The old read image is released before creation, so a failed creation leaves no read image at
    // all.
    read_.reset();
    read_ = CreateSpeicher(revision);
    return read_ ? kOk : kFailed;
}

void CSpeicherManager::DeleteReadImage()
{
    read_.reset();
}

void CSpeicherManager::DeleteCurrentImage()
{
    // Afterwards the current-image getters return 0 or empty, the setters return kFailed, and
    // Selected gives null for both copies.
    current_.reset();
}

} // namespace quillon
