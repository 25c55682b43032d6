// "Geräte.cfg" read from the input, then every record asked for what the device screens ask: the
// value text of each function from a status payload and each of its commands.
#include "DeviceCatalogue.h"
#include "DeviceCatalogueFile.h"
#include "FuzzSupport.h"
#include "ScreenDescription.h"
#include "Status.h"

#include <array>
#include <cstddef>
#include <cstdint>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::SilenceBoxes();
    const std::string path = fuzz::WriteInput("Geraete.cfg", data, size);
    DeviceCatalogue catalogue;
    if (Failed(LoadDeviceCatalogue(path, catalogue)))
        return 0;
    static const ScreenDescription noTexts;
    const std::array<uint8_t, 13> payload{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFF, 0x00, 0x7F, 0x80, 0x10};
    for (const DeviceTypeRecord& record : catalogue.records) {
        for (int channel = 0; channel <= 8; ++channel) {
            for (int function = 0; function < kFunctionCount; ++function) {
                (void)catalogue.FormatFunctionValue(record.typeCode, channel, function, payload, noTexts);
                for (int index = 0; index < 4; ++index) {
                    CommandBytes command{};
                    (void)catalogue.GetFunctionCommand(record.typeCode, channel, function, index, command);
                }
            }
        }
    }
    return 0;
}
