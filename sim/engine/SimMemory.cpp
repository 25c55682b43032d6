/*
 * Keeps a 64 KiB byte image with reads and writes cut at its end, and loads or saves it as
 * Intel-HEX through SimHexFile.
 */
#include "SimMemory.h"

#include <algorithm>

namespace quillon {

std::vector<uint8_t> SimMemory::Read(uint32_t address, std::size_t count) const
{
    if (address >= kSize)
        return {};
    const std::size_t n = std::min<std::size_t>(count, kSize - address);
    return {bytes_.begin() + address, bytes_.begin() + address + n};
}

std::size_t SimMemory::Write(uint32_t address, const uint8_t* data, std::size_t count)
{
    if (address >= kSize || data == nullptr)
        return 0;
    const std::size_t n = std::min<std::size_t>(count, kSize - address);
    std::copy_n(data, n, bytes_.begin() + address);
    return n;
}

std::string SimMemory::LoadHex(const std::string& path)
{
    // Loads into a copy of the current contents, so bytes the file does not name keep their value
    // and a failed load changes nothing.
    SimImage image = bytes_;
    std::string error = SimHexFile::LoadImage(path, image);
    if (error.empty())
        bytes_ = image;
    return error;
}

} // namespace quillon
