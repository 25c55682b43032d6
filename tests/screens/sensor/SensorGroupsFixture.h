#pragma once

#include "TransferFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The sensor area with the central read from the simulated central (which selects its sensor
// 69 0A 1B) and the sample sensor file loaded as the sensor image, so the sensor's pages show the
// sample's receivers 41 1A 01, 43 1A 02 and 45 1A 03, all in group A.
namespace quillon::test {

class SensorGroupsFixture : public ::testing::Test, public TransferFixture {
protected:
    // `language`: the number of a language of the window (0 German, 1 English, ...).
    void EnterWithSample(int language = 0, const std::string& switches = {});
    // Names threshold group 0..4 of the sample sensor (Windows-1252).
    void NameGroup(int group, const std::string& name);
    // A byte range of the sensor image.
    [[nodiscard]] std::vector<uint8_t> SensorBytes(uint32_t address, uint32_t count) const;
    void PutSensorBytes(uint32_t address, const std::vector<uint8_t>& bytes) const;
};

} // namespace quillon::test
