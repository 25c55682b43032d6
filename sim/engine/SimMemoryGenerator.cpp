/*
 * Fills a zeroed 64 KiB image with a generated central memory. Generate picks the revision's
 * layout, or revision 14's when it has none, and runs four writers in turn: header, devices,
 * groups and texts. Each writes through a Writer that drops any byte outside the image. Times go
 * in either as BCD pairs or as marked minute words, as the layout's time format says, and bytes no
 * writer touches stay zero.
 */
#include "SimMemoryGenerator.h"

#include <algorithm>
#include <cstring>

namespace quillon {
namespace {

using namespace simlayout;

class Writer {
public:
    explicit Writer(SimImage& image) : image_(image) {}
    void Byte(uint32_t address, uint8_t value)
    {
        if (address < image_.size())
            image_[address] = value;
    }
    void Word(uint32_t address, uint16_t value)
    {
        Byte(address, static_cast<uint8_t>(value & 0xFF));
        Byte(address + 1, static_cast<uint8_t>(value >> 8));
    }
    void BcdTime(uint32_t address, int hours, int minutes)
    {
        Byte(address, SimMemoryGenerator::ToBcd(minutes));
        Byte(address + 1, SimMemoryGenerator::ToBcd(hours));
    }
    // Example: 07:10 with marker 0xF becomes the BCD pair 0x10, 0x07, or the word 0xF000 | 430 =
    // 0xF1AE, stored as 0xAE, 0xF1.
    void Time(uint32_t address, bool bcd, int hours, int minutes, int marker)
    {
        if (bcd)
            BcdTime(address, hours, minutes);
        else
            Word(address, SimMemoryGenerator::TimeWord(hours, minutes, marker));
    }
    void Text(uint32_t address, const char* text)
    {
        // Texts fill 32-byte fields: longer ones are cut at 32 bytes with no terminator left, and
        // shorter ones are padded with zeros.
        const std::size_t length = std::min<std::size_t>(std::strlen(text), 32);
        for (std::size_t i = 0; i < 32; ++i)
            Byte(address + static_cast<uint32_t>(i), i < length ? static_cast<uint8_t>(text[i]) : 0);
    }

private:
    SimImage& image_;
};

void WriteHeader(Writer& w, int revision, const SimRevisionLayout& layout)
{
    // Header bytes that depend on the layout are zero when the layout lacks them; the revision
    // byte carries the requested revision even when the layout fell back.
    w.Byte(kHeaderByte2, layout.hasHeaderByte2 ? 37 : 0);
    w.Byte(kRevision, static_cast<uint8_t>(revision));
    w.Byte(kHeaderByte14, layout.hasHeaderByte14 ? 65 : 0);
    w.Byte(kLocation, 42);
    const uint8_t settings[] = {3, 2, 0, 12, 30, 1}; // bytes 6..11: two settings, language, 12:30, mode
    for (std::size_t i = 0; i < sizeof settings; ++i)
        w.Byte(kSettings + static_cast<uint32_t>(i), settings[i]);
    const uint8_t ownAddress[] = {0x5A, 0x30, 0x01};
    for (std::size_t i = 0; i < 3; ++i)
        w.Byte(kOwnAddress + static_cast<uint32_t>(i), ownAddress[i]);
    w.Byte(kOptionFlags, 0x1C);
}

void WriteDevices(Writer& w, const SimRevisionLayout& layout, const std::vector<SimDeviceEntry>& devices)
{
    const std::size_t count = std::min<std::size_t>(devices.size(), kDeviceCount);
    for (std::size_t i = 0; i < count; ++i) {
        const SimDeviceEntry& device = devices[i];
        // Each device has a 7-byte record (radio code, then 0x01) and a 4-byte word (name number,
        // channel with the in-use bit 0x80, entry index); bytes not written here stay zero.
        const uint32_t record = kDeviceRecords + 7 * static_cast<uint32_t>(i);
        for (std::size_t b = 0; b < 3; ++b)
            w.Byte(record + static_cast<uint32_t>(b), device.code[b]);
        w.Byte(record + 3, 0x01);
        const uint32_t word = layout.deviceWords + 4 * static_cast<uint32_t>(i);
        w.Byte(word, device.nameNumber);
        w.Byte(word + 1, static_cast<uint8_t>(0x80 | (device.channel & 0x7F))); // in use
        w.Byte(word + 2, static_cast<uint8_t>(i));

        // Time block A opens in the morning, B closes in the evening; both on every day.
        const int hoursA = 7, minutesA = static_cast<int>(i % 6) * 10;
        // Minutes vary with the index so that entries differ: entry 7 opens at 07:10 (7 % 6 = 1)
        // and closes at 20:45 (7 % 4 = 3).
        const int hoursB = 20, minutesB = static_cast<int>(i % 4) * 15;
        const uint32_t a = layout.timeBlockA + layout.timeBlockStride * static_cast<uint32_t>(i);
        const uint32_t b = layout.timeBlockB + layout.timeBlockStride * static_cast<uint32_t>(i);
        // The OneBcd layout stores one time per block and the others store seven; only the Words
        // layout uses minute words instead of BCD.
        const int times = layout.timeFormat == SimTimeFormat::OneBcd ? 1 : 7;
        const bool bcd = layout.timeFormat != SimTimeFormat::Words;
        for (int t = 0; t < times; ++t) {
            w.Time(a + 2 * static_cast<uint32_t>(t), bcd, hoursA, minutesA, 0xF);
            w.Time(b + 2 * static_cast<uint32_t>(t), bcd, hoursB, minutesB, 0xE);
        }
        // The day mask and the block's kind byte follow directly after the times: at offset 2 for
        // one time, at offset 14 for seven.
        const uint32_t extra = 2 * static_cast<uint32_t>(times);
        w.Byte(a + extra, 0x7F); // every day
        w.Byte(a + extra + 1, 0x01);
        w.Byte(b + extra, 0x7F);
        w.Byte(b + extra + 1, 0x02);
    }
}

void WriteGroups(Writer& w, const SimRevisionLayout& layout, std::size_t deviceCount)
{
    for (int g = 0; g < kGroupCount; ++g) {
        // Each group's week takes 56 bytes: seven 4-byte pairs of morning times, then seven pairs
        // of evening times from offset 28.
        const uint32_t week = kGroupWeeks + 56 * static_cast<uint32_t>(g);
        for (uint32_t d = 0; d < 7; ++d) {
            const bool bcd = layout.groupWeekBcd;
            w.Time(week + 4 * d, bcd, 6, 30 + g, 0);
            w.Time(week + 4 * d + 2, bcd, 8, d * 5, 0x1);
            w.Time(week + 28 + 4 * d, bcd, 18, 45, 0);
            w.Time(week + 30 + 4 * d, bcd, 22, g * 5, 0x1);
        }
        const uint32_t record = layout.groupRecords + 16 * static_cast<uint32_t>(g);
        w.Byte(record, 0);    // default group name
        w.Byte(record + 1, 0x01);
        for (uint32_t slot = 0; slot < 9; ++slot) {
            // Group 0 holds every device, group 1 the first one; member slots name 9 + word index.
            const bool member = (g == 0 && slot < deviceCount) || (g == 1 && slot == 0 && deviceCount > 0);
            w.Byte(record + 2 + slot, member ? static_cast<uint8_t>(9 + slot) : 0xFF);
        }
    }
}

void WriteTexts(Writer& w, const SimRevisionLayout& layout)
{
    // Every language gets the same kNames texts and the same postcode label; only the language
    // name differs per index.
    for (int l = 0; l < kLanguageCount; ++l) {
        for (std::size_t n = 0; n < SimMemoryGenerator::kNames.size(); ++n)
            w.Text(layout.TextAddress(l, static_cast<int>(n)), SimMemoryGenerator::kNames[n]);
        w.Text(kLanguageNames + 32 * static_cast<uint32_t>(l), SimMemoryGenerator::kLanguageNames[static_cast<std::size_t>(l)]);
        w.Text(kPostcodeLabels + 32 * static_cast<uint32_t>(l), "PLZ ");
    }
}

} // namespace

SimImage SimMemoryGenerator::Generate(int revision, const std::vector<SimDeviceEntry>& devices)
{
    SimImage image{};
    Writer w(image);
    // For(14) is dereferenced unchecked, so revision 14 must always have a layout.
    const SimRevisionLayout layout = SimRevisionLayout::For(revision).value_or(*SimRevisionLayout::For(14));
    WriteHeader(w, revision, layout);
    WriteDevices(w, layout, devices);
    WriteGroups(w, layout, std::min<std::size_t>(devices.size(), 9));
    WriteTexts(w, layout);
    return image;
}

} // namespace quillon
