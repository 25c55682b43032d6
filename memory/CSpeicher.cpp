/*
 * Keeps an in-memory copy of a device's memory image in a fixed-size heap array and gives typed
 * and hex-text access to its parts, with a Layout choosing the addresses and formats of one
 * revision. Fixed header items sit at constant byte offsets, while repeated records are described
 * by Table values (base, stride, used size, count) that Entry turns into checked pointers; every
 * getter and setter goes through Entry, ByteAt/SetByteAt or InImage, so out-of-range requests
 * yield 0, empty text, nullptr or kFailed instead of touching memory. Older BCD time formats are
 * converted to 16-bit time words when shown as hex. CreateSpeicher picks the class and layout from
 * a revision number.
 */
#include "CSpeicher.h"

#include "CSpeicherEE.h"
#include "CSpeicherEE14.h"
#include "LanguageCount.h"
#include "MessageSink.h"
#include "Status.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace quillon {
namespace {

// Items at the same place in every revision.
constexpr uint32_t kFirmwareProgramByte = 2;
constexpr uint32_t kRevisionByte = 3;
constexpr uint32_t kLocationByte = 5;
constexpr uint32_t kDisplayBrightnessByte = 6;
constexpr uint32_t kDisplayContrastByte = 7;
// The settings span starts at byte 7 and runs 5 bytes, so its hex covers bytes 7..11: contrast,
// language, hour, minute and key sound together.
constexpr uint32_t kSettings = 7;
constexpr uint32_t kSettingsLength = 5;
constexpr uint32_t kLanguageByte = 8;
constexpr uint32_t kHourByte = 9;
constexpr uint32_t kMinuteByte = 10;
constexpr uint32_t kKeySoundByte = 11;
constexpr uint32_t kFirmwareBuildByte = 14;
constexpr uint32_t kOwnAddress = 16;
constexpr uint32_t kOwnAddressLength = 3;
constexpr uint32_t kOptionFlags = 48;
constexpr int kOptionFlagCount = 2;

constexpr int kDeviceCount = 81;
constexpr int kGroupCount = 9;
constexpr int kNameCount2 = 54;
// Seven 2-byte time words plus two extra bytes, as TimeBlockHex builds them.
constexpr uint32_t kTimeBlockSize = 16;
// One 2-byte BCD time followed by the entry's two extra bytes.
constexpr uint32_t kOldTimeEntrySize = 4;
constexpr uint32_t kTextSize = 32;


constexpr int64_t kCityIndex = 0x3D40;
// 512 bytes per language hold one 2-byte city index entry for each of the 256 location numbers.
constexpr int64_t kCityIndexStride = 512;
constexpr int64_t kCityNames = 0x4040;
constexpr int64_t kLanguageNames = 0x4740;
constexpr int64_t kPostcodeLabels = 0x4800;
// Numbers below 100 are postcode regions built from the label; 100 and up are looked up through
// the city index.
constexpr int kFirstCityNumber = 100;
constexpr int kLocationNumbers = 256;
// The two digits of a postcode region go over the label's first zero byte only this far in.
constexpr int kPostcodeDigitsLimit = 30;

// Markers in the top nibble of a time word.
constexpr uint16_t kMarkerSecondOfPair = 0x1;
constexpr uint16_t kMarkerBlockA = 0xF;
constexpr uint16_t kMarkerBlockB = 0xE;

// Nibbles are read as decimal digits without a range check: 0x23 gives 2 * 10 + 3 = 23.
int BcdValue(uint8_t value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

// A BCD time (minutes byte, hours byte) as a time word: minutes since midnight plus marker.
uint16_t TimeWordFromBcd(const uint8_t* bcd, uint16_t marker)
{
    // Example: bcd {0x30, 0x07} gives 7 * 60 + 30 = 450 = 0x1C2; with marker 0xF the word is
    // 0xF1C2. Twelve bits hold up to 4095, enough for 1439 minutes.
    const int minutes = BcdValue(bcd[1]) * 60 + BcdValue(bcd[0]);
    return static_cast<uint16_t>((marker << 12) | (minutes & 0x0FFF));
}

// Reads from the highest byte down so the first byte ends lowest: {0x34, 0x12} gives 0x1234.
uint32_t LittleEndian(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int k = bytes - 1; k >= 0; --k)
        value = (value << 8) | at[k];
    return value;
}

// Inverse of LittleEndian: 0x1234 over 2 bytes writes 0x34 then 0x12.
void PutLittleEndian(uint8_t* at, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        at[k] = static_cast<uint8_t>(value >> (8 * k));
}

} // namespace

// make_unique value-initializes the array, so a new image starts all zero.
CSpeicher::CSpeicher(const Layout& layout)
    : memory_(std::make_unique<std::array<uint8_t, kSize>>()), layout_(layout)
{
}

CSpeicher::~CSpeicher() = default;

// A revision byte that differs from the layout's revision reports 0, treating the image as not
// holding this layout's data.
int CSpeicher::VersionIfStored() const
{
    return ByteAt(kRevisionByte) == layout_.revision ? layout_.revision : 0;
}

// Group records lie 16 bytes apart with 11 used: a field, a 16-bit word at bytes 8..9 and a flags
// byte at 10, as GetGroupRecord reads them.
CSpeicher::Table CSpeicher::GroupRecords() const { return {layout_.groupRecords, 16, 11, kGroupCount}; }
CSpeicher::Table CSpeicher::DeviceWords() const { return {layout_.deviceWords, 4, 4, kDeviceCount}; }

CSpeicher::Table CSpeicher::TimeBlocks(int which) const
{
    // The OneBcd format packs 4-byte entries; the other formats use 16-byte blocks. The parameter
    // selects table B when nonzero, else A.
    const uint32_t size = layout_.timeFormat == TimeFormat::OneBcd ? kOldTimeEntrySize : kTimeBlockSize;
    return {which != 0 ? layout_.timeBlocksB : layout_.timeBlocksA, size, size, kDeviceCount};
}

CSpeicher::Table CSpeicher::Texts() const
{
    // Texts are stored language by language, textEntries slots per language, each 32 bytes.
    return {layout_.textBase, kTextSize, kTextSize, layout_.textEntries * kLanguageCount};
}

int CSpeicher::TextIndex(int language, int n) const
{
    // Returns -1 for a bad language or name, which Entry rejects, so text getters give empty
    // strings and setters do nothing. Example: textEntries 60, language 2, n 5 gives slot 125.
    if (language < 0 || language >= kLanguageCount || n < 0 || n >= layout_.nameCount)
        return -1;
    return layout_.textEntries * language + n;
}

void CSpeicher::ShowNotAllowed(int code)
{
    char digits[16];
    // The code is padded to five digits, so 42 shows as "00042"; the caller carries on after the
    // message.
    std::snprintf(digits, sizeof digits, "%05d", code);
    ShowMessage(std::string("Not allowed function.\nError ") + digits + "\nSystem will be unstable.", "Error...",
                MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
}

bool CSpeicher::InImage(uint64_t address, uint64_t length)
{
    // Comparing length with kSize - address after checking address <= kSize keeps the subtraction
    // from wrapping; a span ending exactly at kSize is accepted.
    return address <= kSize && length <= kSize - address;
}

const uint8_t* CSpeicher::Entry(const Table& table, int index) const
{
    if (index < 0 || index >= table.count)
        return nullptr;
    // 64-bit arithmetic keeps base + stride * index from overflowing before InImage checks that
    // the whole entry fits.
    const uint64_t address = table.base + uint64_t{table.stride} * static_cast<uint64_t>(index);
    return InImage(address, table.size) ? memory_->data() + address : nullptr;
}

uint8_t* CSpeicher::Entry(const Table& table, int index)
{
    // Forwards to the const overload so both share one bounds check.
    return const_cast<uint8_t*>(std::as_const(*this).Entry(table, index));
}

std::string CSpeicher::EntryHex(const Table& table, int index) const
{
    const uint8_t* entry = Entry(table, index);
    return entry != nullptr ? BytesToHex(entry, table.size) : std::string();
}

std::size_t CSpeicher::StoreEntryHex(const Table& table, int index, std::string_view text)
{
    // Entry has already proved this address fits the image, so the 32-bit recomputation stays in
    // range. Returns the number of bytes stored, 0 for a rejected entry.
    return Entry(table, index) != nullptr
               ? StoreHex(table.base + table.stride * static_cast<uint32_t>(index), table.size, text)
               : 0;
}

std::string CSpeicher::HexOf(uint32_t address, uint32_t length) const
{
    return InImage(address, length) ? BytesToHex(memory_->data() + address, length) : std::string();
}

std::size_t CSpeicher::StoreHex(uint32_t address, uint32_t length, std::string_view text)
{
    if (!InImage(address, length))
        return 0;
    // The cut counts blanks too; only then are blanks dropped.
    const std::string digits = RemoveBlanks(text.substr(0, std::min<std::size_t>(text.size(), 2u * length)));
    // Negative digit values are clamped to 0, so a non-hex character stores as the digit 0.
    const auto value = [](char c) { return std::max(HexDigitValue(c), 0); };
    std::size_t stored = 0;
    // Example: length 2, text "1 2 3 4" is cut to "1 2 ", blanks dropped to "12", and one byte
    // 0x12 is stored, returning 1; bytes past those stored keep their old values. "ABC" with
    // length 2 stores 0xAB then 0x0C, a lone last digit standing for the whole byte.
    for (std::size_t pos = 0; pos < digits.size() && stored < length; pos += 2, ++stored) {
        const int high = value(digits[pos]);
        const int byte = pos + 1 < digits.size() ? high * 16 + value(digits[pos + 1]) : high;
        (*memory_)[address + stored] = static_cast<uint8_t>(byte);
    }
    return stored;
}

uint8_t CSpeicher::ByteAt(uint32_t address) const
{
    // Out-of-image reads give 0, and SetByteAt ignores out-of-image writes.
    return address < kSize ? (*memory_)[address] : 0;
}

void CSpeicher::SetByteAt(uint32_t address, uint8_t value)
{
    if (address < kSize)
        (*memory_)[address] = value;
}

std::string CSpeicher::TextAt(int64_t address, uint32_t maxLength) const
{
    if (address < 0 || !InImage(static_cast<uint64_t>(address), maxLength))
        return {};
    const auto* begin = reinterpret_cast<const char*>(memory_->data() + address);
    // Stops at the first zero byte; a text filling all maxLength bytes without one is returned
    // whole.
    return std::string(begin, std::find(begin, begin + maxLength, '\0'));
}

void CSpeicher::Clear()
{
    memory_->fill(0);
}

uint8_t* CSpeicher::GetPointer(uint32_t address, uint32_t length)
{
    // A zero length at an address inside the image still returns a pointer.
    return address < kSize && InImage(address, length) ? memory_->data() + address : nullptr;
}

int CSpeicher::Read(uint8_t* destination, uint32_t address, uint32_t length) const
{
    // All or nothing: a span not wholly inside the image copies nothing.
    if (destination == nullptr || address >= kSize || !InImage(address, length))
        return kFailed;
    std::memcpy(destination, memory_->data() + address, length);
    return kOk;
}

int CSpeicher::Write(const uint8_t* source, uint32_t address, uint32_t length)
{
    // Unlike Read, a write running past the image end copies only the part that fits and still
    // returns kOk; a zero-length write accepts a null source.
    const uint32_t count = address < kSize ? std::min(length, kSize - address) : 0;
    if (address >= kSize || (count > 0 && source == nullptr))
        return kFailed;
    if (count > 0)
        std::memcpy(memory_->data() + address, source, count);
    return kOk;
}

// Revisions without these header bytes read them as 0.
uint8_t CSpeicher::GetFirmwareProgram() const { return layout_.hasFirmwareProgram ? ByteAt(kFirmwareProgramByte) : 0; }
uint8_t CSpeicher::GetFirmwareBuild() const { return layout_.hasFirmwareBuild ? ByteAt(kFirmwareBuildByte) : 0; }
// Revisions without the firmware's header bytes write 0 there.
void CSpeicher::SetFirmwareProgram(uint8_t value)
{
    SetByteAt(kFirmwareProgramByte, layout_.hasFirmwareProgram ? value : 0);
}
void CSpeicher::SetFirmwareBuild(uint8_t value) { SetByteAt(kFirmwareBuildByte, layout_.hasFirmwareBuild ? value : 0); }

std::string CSpeicher::GetLocationHex() const { return HexOf(kLocationByte, 1); }
void CSpeicher::SetLocationHex(std::string_view text) { StoreHex(kLocationByte, 1, text); }
std::string CSpeicher::GetDisplayBrightnessHex() const { return HexOf(kDisplayBrightnessByte, 1); }
void CSpeicher::SetDisplayBrightnessHex(std::string_view text) { StoreHex(kDisplayBrightnessByte, 1, text); }
std::string CSpeicher::GetSettingsHex() const { return HexOf(kSettings, kSettingsLength); }
void CSpeicher::SetSettingsHex(std::string_view text) { StoreHex(kSettings, kSettingsLength, text); }
std::string CSpeicher::GetOwnAddressHex() const { return HexOf(kOwnAddress, kOwnAddressLength); }
void CSpeicher::SetOwnAddressHex(std::string_view text) { StoreHex(kOwnAddress, kOwnAddressLength, text); }
std::string CSpeicher::GetOptionFlagsHex() const { return HexOf(kOptionFlags, kOptionFlagCount); }
void CSpeicher::SetOptionFlagsHex(std::string_view text) { StoreHex(kOptionFlags, kOptionFlagCount, text); }

int CSpeicher::GetLanguage()
{
    const uint8_t language = ByteAt(kLanguageByte);
    if (language < kLanguageCount)
        return language;
    // Not const, because an out-of-range stored language is reset to 0 as it is read.
    SetByteAt(kLanguageByte, 0); // a broken value would index past the language tables
    return 0;
}

int CSpeicher::SetLanguage(int language)
{
    // Invalid languages leave the byte unchanged; the return value is the language count either
    // way.
    if (language >= 0 && language < kLanguageCount)
        SetByteAt(kLanguageByte, static_cast<uint8_t>(language));
    return kLanguageCount;
}

uint8_t CSpeicher::GetOptionFlag(int k) const
{
    // Only flags 0 and 1 exist; other indexes read 0 and are ignored on write.
    return k >= 0 && k < kOptionFlagCount ? ByteAt(kOptionFlags + static_cast<uint32_t>(k)) : 0;
}

void CSpeicher::SetOptionFlag(int k, uint8_t value)
{
    if (k >= 0 && k < kOptionFlagCount)
        SetByteAt(kOptionFlags + static_cast<uint32_t>(k), value);
}

uint8_t CSpeicher::GetHour() const { return ByteAt(kHourByte); }
uint8_t CSpeicher::GetMinute() const { return ByteAt(kMinuteByte); }
uint8_t CSpeicher::GetKeySound() const { return ByteAt(kKeySoundByte); }
uint8_t CSpeicher::GetDisplayContrast() const { return ByteAt(kDisplayContrastByte); }

namespace {
// Stores value into the byte when it lies within min..max.
void SetWithin(uint8_t& byte, int value, int min, int max)
{
    // A value outside min..max leaves the byte unchanged and reports nothing, so SetHour(24) keeps
    // the old hour.
    if (value >= min && value <= max)
        byte = static_cast<uint8_t>(value);
}
} // namespace

void CSpeicher::SetHour(int hour) { SetWithin((*memory_)[kHourByte], hour, 0, 23); }
void CSpeicher::SetMinute(int minute) { SetWithin((*memory_)[kMinuteByte], minute, 0, 59); }
void CSpeicher::SetKeySound(int value) { SetWithin((*memory_)[kKeySoundByte], value, 0, 2); }
void CSpeicher::SetDisplayContrast(int value)
{
    // The contrast range depends on the revision's layout.
    SetWithin((*memory_)[kDisplayContrastByte], value, layout_.contrastMin, layout_.contrastMax);
}

int CSpeicher::GetDeviceCount() const { return kDeviceCount; }
std::string CSpeicher::GetDeviceHex(int i) const { return EntryHex(kDeviceRecords, i); }
void CSpeicher::SetDeviceHex(int i, std::string_view text) { StoreEntryHex(kDeviceRecords, i, text); }

int CSpeicher::GetDevice(int i, DeviceRecord* out) const
{
    const uint8_t* record = Entry(kDeviceRecords, i);
    if (record == nullptr || out == nullptr)
        return kFailed;
    *out = {LittleEndian(record, 4), static_cast<uint16_t>(LittleEndian(record + 4, 2)), record[6]};
    return kOk;
}

int CSpeicher::GetGroupCount() const { return kGroupCount; }

int CSpeicher::GetGroupBlockOld(int g, uint8_t* destination) const
{
    const uint8_t* block = Entry(kGroupWeekBlocks, g);
    // Raw BCD blocks are given only for BCD layouts; GetGroupWeek is its counterpart for the other
    // layouts.
    if (!layout_.groupWeekBcd || block == nullptr || destination == nullptr)
        return kFailed;
    std::memcpy(destination, block, kGroupWeekBlocks.size);
    return kOk;
}

std::string CSpeicher::GetGroupWeekHex(int g) const
{
    const uint8_t* stored = Entry(kGroupWeekBlocks, g);
    if (stored == nullptr || !layout_.groupWeekBcd)
        return EntryHex(kGroupWeekBlocks, g);
    // 28 BCD times: per day two pairs (at 4 d and 28 + 4 d); the second time of a pair is marked.
    std::array<uint8_t, kGroupWeekBlocks.size> block{};
    for (uint32_t slot = 0; slot < block.size() / 2; ++slot) {
        // Example: slot 1 holding BCD {0x00, 0x08} gives 480 = 0x1E0, marked 0x11E0 and stored as
        // E0 11.
        const uint16_t marker = slot % 2 == 1 ? kMarkerSecondOfPair : 0;
        PutLittleEndian(block.data() + 2 * slot, TimeWordFromBcd(stored + 2 * slot, marker), 2);
    }
    return BytesToHex(block.data(), block.size());
}

void CSpeicher::SetGroupBlockOld(int g, const uint8_t* source)
{
    if (!layout_.groupWeekBcd)
        return;
    // The not-allowed message is only a warning; the block is still stored.
    if (layout_.notAllowed.setGroupBlockOld != 0)
        ShowNotAllowed(layout_.notAllowed.setGroupBlockOld);
    if (uint8_t* block = Entry(kGroupWeekBlocks, g); block != nullptr && source != nullptr)
        std::memcpy(block, source, kGroupWeekBlocks.size);
}

void CSpeicher::SetGroupWeekHex(int g, std::string_view text)
{
    if (layout_.notAllowed.setGroupWeekHex != 0)
        ShowNotAllowed(layout_.notAllowed.setGroupWeekHex);
    // Stores the hex as the raw stored format, with no conversion back from time words.
    StoreEntryHex(kGroupWeekBlocks, g, text);
}

int CSpeicher::GetGroupWeek(int g, uint8_t* destination) const
{
    const uint8_t* block = Entry(kGroupWeekBlocks, g);
    if (layout_.groupWeekBcd || block == nullptr || destination == nullptr)
        return kFailed;
    std::memcpy(destination, block, kGroupWeekBlocks.size);
    return kOk;
}

void CSpeicher::SetGroupWeek(int g, const uint8_t* source)
{
    if (uint8_t* block = Entry(kGroupWeekBlocks, g); block != nullptr && source != nullptr)
        std::memcpy(block, source, kGroupWeekBlocks.size);
}

std::string CSpeicher::TimeBlockHex(int i, int which) const
{
    const Table table = TimeBlocks(which);
    const uint8_t* entry = Entry(table, i);
    if (entry == nullptr || layout_.timeFormat == TimeFormat::Words)
        return EntryHex(table, i);
    // Old entries become seven time words and the two extra bytes; a one-time entry repeats its time.
    const uint16_t marker = which != 0 ? kMarkerBlockB : kMarkerBlockA;
    std::array<uint8_t, kTimeBlockSize> block{};
    for (uint32_t k = 0; k < 7; ++k) {
        const uint8_t* bcd = layout_.timeFormat == TimeFormat::OneBcd ? entry : entry + 2 * k;
        PutLittleEndian(block.data() + 2 * k, TimeWordFromBcd(bcd, marker), 2);
    }
    // The extra bytes are the entry's last two: bytes 2..3 of a 4-byte OneBcd entry, bytes 14..15
    // of a 16-byte one.
    std::memcpy(block.data() + 14, entry + table.size - 2, 2);
    return BytesToHex(block.data(), block.size());
}

void CSpeicher::StoreTimeBlockHex(int i, std::string_view text, int which)
{
    const int code = which != 0 ? layout_.notAllowed.setTimeBlockBHex : layout_.notAllowed.setTimeBlockAHex;
    if (code != 0)
        ShowNotAllowed(code);
    // Stores raw bytes in the stored format, so with OneBcd at most 4 bytes of the hex are taken.
    StoreEntryHex(TimeBlocks(which), i, text);
}

int CSpeicher::GetDeviceCountA() const { return kDeviceCount; }
std::string CSpeicher::GetTimeBlockAHex(int i) const { return TimeBlockHex(i, 0); }
void CSpeicher::SetTimeBlockAHex(int i, std::string_view text) { StoreTimeBlockHex(i, text, 0); }
int CSpeicher::GetDeviceCountB() const { return kDeviceCount; }
std::string CSpeicher::GetTimeBlockBHex(int i) const { return TimeBlockHex(i, 1); }
void CSpeicher::SetTimeBlockBHex(int i, std::string_view text) { StoreTimeBlockHex(i, text, 1); }

int CSpeicher::GetTimeBlock(int i, uint8_t* destination, int which) const
{
    const uint8_t* block = Entry(TimeBlocks(which), i);
    // Only the word format is given as raw 16-byte blocks; SetTimeBlock ignores other formats
    // without reporting.
    if (layout_.timeFormat != TimeFormat::Words || block == nullptr || destination == nullptr)
        return kFailed;
    std::memcpy(destination, block, kTimeBlockSize);
    return kOk;
}

void CSpeicher::SetTimeBlock(int i, const uint8_t* source, int which)
{
    uint8_t* block = Entry(TimeBlocks(which), i);
    if (layout_.timeFormat == TimeFormat::Words && block != nullptr && source != nullptr)
        std::memcpy(block, source, kTimeBlockSize);
}

// Raw slot of the old screens. A one-time entry lies in the 16-byte structure as its first time
// (bytes 0..1) and its extra bytes (14..15); the rest of the structure is 0.
int CSpeicher::GetTimeWordsOld(int i, uint8_t* destination, int which) const
{
    if (layout_.timeFormat == TimeFormat::Words) {
        ShowNotAllowed(layout_.notAllowed.getTimeWordsOld);
        return kFailed;
    }
    const uint8_t* entry = Entry(TimeBlocks(which), i);
    if (entry == nullptr || destination == nullptr)
        return kFailed;
    if (layout_.timeFormat == TimeFormat::SevenBcd) {
        std::memcpy(destination, entry, kTimeBlockSize);
        return kOk;
    }
    // Bytes 2..13 of the structure are zeroed so the old screens see only the single time and its
    // extra bytes.
    std::memset(destination, 0, kTimeBlockSize);
    std::memcpy(destination, entry, 2);
    std::memcpy(destination + 14, entry + 2, 2);
    return kOk;
}

void CSpeicher::SetTimeWordsOld(int i, const uint8_t* source, int which)
{
    if (layout_.timeFormat == TimeFormat::Words) {
        ShowNotAllowed(layout_.notAllowed.setTimeWordsOld);
        return;
    }
    uint8_t* entry = Entry(TimeBlocks(which), i);
    if (entry == nullptr || source == nullptr)
        return;
    if (layout_.timeFormat == TimeFormat::SevenBcd) {
        std::memcpy(entry, source, kTimeBlockSize);
        return;
    }
    // The reverse packing keeps bytes 0..1 and 14..15 of the structure; bytes 2..13 are dropped.
    std::memcpy(entry, source, 2);
    std::memcpy(entry + 2, source + 14, 2);
}

int CSpeicher::GetGroupRecordCount() const { return kGroupCount; }
std::string CSpeicher::GetGroupRecordHex(int g) const { return EntryHex(GroupRecords(), g); }

int CSpeicher::GetGroupRecord(int g, GroupRecord* out) const
{
    const uint8_t* record = Entry(GroupRecords(), g);
    if (record == nullptr || out == nullptr)
        return kFailed;
    // The field fills from the record's start, then the word comes from bytes 8..9 and the flags
    // from byte 10.
    std::memcpy(out->field.data(), record, out->field.size());
    out->word = static_cast<uint16_t>(LittleEndian(record + 8, 2));
    out->flags = record[10];
    return kOk;
}

void CSpeicher::SetGroupRecord(int g, const GroupRecord& record)
{
    uint8_t* at = Entry(GroupRecords(), g);
    if (at == nullptr)
        return;
    std::memcpy(at, record.field.data(), record.field.size());
    PutLittleEndian(at + 8, record.word, 2);
    at[10] = record.flags;
}

// Only a revision-14 image takes records of older revisions, so only it converts their flags.
void CSpeicher::SetGroupRecordHex(int g, std::string_view text, int /*sourceRevision*/)
{
    // This layout stores the hex unchanged whatever revision it came from.
    StoreEntryHex(GroupRecords(), g, text);
}

int CSpeicher::GetDeviceWordCount() const { return kDeviceCount; }
std::string CSpeicher::GetDeviceWordHex(int i) const { return EntryHex(DeviceWords(), i); }
void CSpeicher::SetDeviceWordHex(int i, std::string_view text) { StoreEntryHex(DeviceWords(), i, text); }

int CSpeicher::GetDeviceWord(int i, uint32_t* out) const
{
    const uint8_t* word = Entry(DeviceWords(), i);
    if (word == nullptr || out == nullptr)
        return kFailed;
    *out = LittleEndian(word, 4);
    return kOk;
}

void CSpeicher::SetDeviceWord(int i, uint32_t value)
{
    // Each device word is stored as 4 little-endian bytes; out-of-range indexes are ignored.
    if (uint8_t* word = Entry(DeviceWords(), i))
        PutLittleEndian(word, value, 4);
}

int CSpeicher::GetLanguageCount() const { return kLanguageCount; }
int CSpeicher::GetNameCount() const { return layout_.nameCount; }
int CSpeicher::GetNameCount2() const { return kNameCount2; }

std::string CSpeicher::GetTextHex(int language, int n) const { return EntryHex(Texts(), TextIndex(language, n)); }

void CSpeicher::SetTextHex(int language, int n, std::string_view text)
{
    StoreEntryHex(Texts(), TextIndex(language, n), text);
}

std::string CSpeicher::GetText(int language, int n) const
{
    const uint8_t* entry = Entry(Texts(), TextIndex(language, n));
    // The pointer is turned back into an image offset so TextAt applies its zero-terminated read.
    return entry != nullptr ? TextAt(entry - memory_->data(), kTextSize) : std::string();
}

void CSpeicher::SetText(int language, int n, std::string_view text)
{
    uint8_t* entry = Entry(Texts(), TextIndex(language, n));
    if (entry == nullptr)
        return;
    // Zeroing first terminates shorter texts; a text of 32 or more characters fills the slot
    // without a terminating zero and is cut at 32.
    std::memset(entry, 0, kTextSize);
    std::memcpy(entry, text.data(), std::min<std::size_t>(text.size(), kTextSize));
}

std::string CSpeicher::GetLanguageName(int language) const
{
    if (language < 0 || language >= kLanguageCount)
        return {};
    // Language names are 32-byte slots at a fixed address, one per language.
    return TextAt(kLanguageNames + int64_t{kTextSize} * language, kTextSize);
}

uint16_t CSpeicher::GetTextIndex(int language, int n) const
{
    // Example: language 1, n 120 reads the 2-byte entry at 0x3D40 + 512 + 240; an entry outside
    // the image gives index 0.
    const int64_t address = kCityIndex + kCityIndexStride * language + 2 * int64_t{n};
    if (address < 0 || !InImage(static_cast<uint64_t>(address), 2))
        return 0;
    return static_cast<uint16_t>(LittleEndian(memory_->data() + address, 2));
}

std::string CSpeicher::GetNumberedText(int language, int number) const
{
    if (number < 0 || number >= kLocationNumbers)
        return {};
    if (number >= kFirstCityNumber)
        return TextAt(kCityNames + int64_t{kTextSize} * GetTextIndex(language, number), kTextSize);
    const int64_t address = kPostcodeLabels + int64_t{kTextSize} * language;
    if (address < 0 || !InImage(static_cast<uint64_t>(address), kTextSize))
        return {};
    std::array<char, kTextSize> label{};
    std::memcpy(label.data(), memory_->data() + address, kTextSize);
    const auto zero = std::find(label.begin(), label.begin() + kPostcodeDigitsLimit, '\0');
    // The two digits overwrite the label's first zero and the byte after it, so a 6-character
    // label with number 7 gains "07"; a label with no zero in its first 30 bytes is returned
    // without digits.
    if (zero != label.begin() + kPostcodeDigitsLimit) {
        zero[0] = static_cast<char>('0' + number / 10);
        zero[1] = static_cast<char>('0' + number % 10);
    }
    return std::string(label.begin(), std::find(label.begin(), label.end(), '\0'));
}

std::unique_ptr<CSpeicher> CreateSpeicher(int revision)
{
    // Only the low byte of the revision picks the design; design 14 has its own class, others take
    // a layout from RevisionLayout, and an unknown design shows an error and returns nullptr,
    // which callers must check.
    const int design = revision & 0xFF;
    if (design == 14)
        return std::make_unique<CSpeicherEE14>();
    if (const CSpeicher::Layout* layout = RevisionLayout(design))
        return std::make_unique<CSpeicherEE>(*layout);
    ShowError("EE-Design nicht implementiert");
    return nullptr;
}

} // namespace quillon
