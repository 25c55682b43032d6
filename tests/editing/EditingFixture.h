#pragma once

#include "CSpeicherManager.h"
#include "CSpeicherUWS.h"
#include "ImageTestSupport.h"
#include "WeekProgram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace quillon::test {

// The shipped data folder loaded as at start-up, with a current image and a sensor image.
class LoadedImages : public LoadedManagerTest {
protected:
    void SetUp() override;

    [[nodiscard]] std::vector<uint8_t> Current(uint32_t address, uint32_t length) const;
    [[nodiscard]] std::vector<uint8_t> Sensor(uint32_t address, uint32_t length) const;
    void FillCurrent(uint32_t seed);
    void FillSensor(uint32_t seed);
};

// The times of all seven rows of one slot, to compare before and after an edit.
[[nodiscard]] std::vector<uint16_t> Times(const WeekProgram& program, int slot = 0);

template <std::size_t N>
[[nodiscard]] std::array<uint8_t, N> RandomArray(uint32_t seed)
{
    std::mt19937 random(seed);
    std::array<uint8_t, N> bytes{};
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

} // namespace quillon::test
