#pragma once

#include "SimHexFile.h"
#include "SimMemoryGenerator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

// A 64 KiB memory, the central's configuration memory or the sensor's.
class SimMemory {
public:
    static constexpr uint32_t kSize = 0x10000;

    // Up to `count` bytes from address on, cut at the end of memory.
    [[nodiscard]] std::vector<uint8_t> Read(uint32_t address, std::size_t count) const;
    // Stores bytes from address on, cut at the end of memory; returns how many were stored.
    std::size_t Write(uint32_t address, const uint8_t* data, std::size_t count);
    std::size_t Write(uint32_t address, const std::vector<uint8_t>& data) { return Write(address, data.data(), data.size()); }
    [[nodiscard]] uint8_t At(uint32_t address) const { return address < kSize ? bytes_[address] : 0; }

    void Assign(const SimImage& image) { bytes_ = image; }
    [[nodiscard]] const SimImage& Image() const { return bytes_; }
    // The central's design revision: byte 3.
    [[nodiscard]] int Revision() const { return bytes_[3]; }

    // Empty text on success, else what went wrong. A failed load leaves the memory as it was.
    [[nodiscard]] std::string LoadHex(const std::string& path);
    [[nodiscard]] bool SaveHex(const std::string& path) const { return SimHexFile::SaveImage(path, bytes_); }

private:
    SimImage bytes_{};
};

} // namespace quillon
