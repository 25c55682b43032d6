/*
 * Copies the central unit's settings from the current image into a plain struct and writes them
 * back. Read collects each value through the image's getters and rebuilds the option byte bit by
 * bit. Store pushes every field back through the setters and ignores their results, since the
 * image itself rejects values outside its ranges.
 */
#include "CentralSettings.h"

#include "CSpeicherManager.h"

namespace quillon {

namespace {

constexpr int kOptionByte = 0;
// Only these five bits are read; every other bit of the option byte is 0 in the copy.
constexpr CentralOption kOptions[] = {kOptionA, kOptionB, kOptionC, kOptionD, kOptionF};

} // namespace

void CentralSettings::Set(CentralOption option, bool on)
{
    // For example, options 0x06 with kOptionB turned off gives 0x04. The cast is needed because
    // the bit operations yield an int.
    options = static_cast<uint8_t>(on ? options | option : options & ~option);
}

CentralSettings CentralSettings::Read(const CSpeicherManager& memory)
{
    CentralSettings settings;
    settings.language = memory.GetLanguage();
    settings.location = memory.GetLocation();
    settings.keySound = memory.GetKeySound();
    settings.displayBrightness = memory.GetDisplayBrightness();
    settings.displayContrast = memory.GetDisplayContrast();
    // The copy starts with options 0, so only the bits that the image reports as set end up set.
    for (const CentralOption option : kOptions)
        settings.Set(option, memory.TestOptionBit(option) != 0);
    settings.hour = memory.GetHour();
    settings.minute = memory.GetMinute();
    return settings;
}

void CentralSettings::Store(CSpeicherManager& memory) const
{
    // The image refuses values outside its ranges and keeps the old one: nothing to check here.
    static_cast<void>(memory.SetLanguage(language));
    // Location and brightness are narrowed to uint8_t first, so a value above 255 wraps before the
    // image checks its range: 300 becomes 44.
    static_cast<void>(memory.SetLocation(static_cast<uint8_t>(location)));
    static_cast<void>(memory.SetKeySound(keySound));
    static_cast<void>(memory.SetDisplayBrightness(static_cast<uint8_t>(displayBrightness)));
    static_cast<void>(memory.SetDisplayContrast(displayContrast));
    // Because of the mask, storing an unchanged copy from Read still alters byte 0 when the image
    // had other bits set there.
    static_cast<void>(memory.SetOptionFlag(kOptionByte, options & kCentralOptions));
    static_cast<void>(memory.SetHour(hour));
    static_cast<void>(memory.SetMinute(minute));
}

} // namespace quillon
