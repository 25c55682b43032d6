// One Intel-HEX line as the file readers clean it: count, address, type, data, checksum.
#include "HexRecord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    quillon::HexRecord record;
    (void)quillon::ParseHexLine(std::string_view(reinterpret_cast<const char*>(data), size), record);
    return 0;
}
