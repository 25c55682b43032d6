// Whole Intel-HEX files: the raw reader, then the file loaded as the program loads a central
// configuration and a sensor image (ported, checked).
#include "CSpeicherManager.h"
#include "FuzzSupport.h"
#include "HexImageFile.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;

namespace {

CSpeicherManager& Manager()
{
    static CSpeicherManager manager;
    return manager;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceBoxes();
    (void)Manager().LoadAtStartup(fuzz::ShippedProgramFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string central = fuzz::WriteInput("input.hex", data, size);
    HexImageData image;
    (void)ReadHexImage(central, image, nullptr);
    (void)Manager().LoadHex(central, nullptr);
    const std::string sensor = fuzz::WriteInput("input.uwshex", data, size);
    (void)Manager().LoadSensorHex(sensor, nullptr);
    return 0;
}
