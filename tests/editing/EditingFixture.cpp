/*
 * Gives the image tests a start-up state they can rely on, with a sensor image whose design is
 * loaded. Helpers read ranges from the current and sensor images, overwrite either image with
 * reproducible random bytes, and gather a slot's seven times.
 */
#include "EditingFixture.h"

#include "CSpeicherUWS.h"
#include "Status.h"

namespace quillon::test {

void LoadedImages::SetUp()
{
    LoadedManagerTest::SetUp();
    ASSERT_NE(manager_.sensorImage(), nullptr);
    ASSERT_NE(manager_.sensorFlags() & CSpeicherManager::kSensorDesignLoaded, 0u);
}

std::vector<uint8_t> LoadedImages::Current(uint32_t address, uint32_t length) const
{
    std::vector<uint8_t> bytes(length);
    // EXPECT rather than ASSERT, since ASSERT needs a void function: a failed read is reported and
    // the zero-filled vector is still returned.
    EXPECT_EQ(manager_.currentImage()->Read(bytes.data(), address, length), kOk);
    return bytes;
}

std::vector<uint8_t> LoadedImages::Sensor(uint32_t address, uint32_t length) const
{
    std::vector<uint8_t> bytes(length);
    EXPECT_EQ(manager_.sensorImage()->Read(bytes.data(), address, length), kOk);
    return bytes;
}

// Random bytes everywhere, so a write that strays shows up as a changed neighbour.
void LoadedImages::FillCurrent(uint32_t seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(CSpeicher::kSize);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    ASSERT_EQ(manager_.currentImage()->Write(bytes.data(), 0, CSpeicher::kSize), kOk);
}

void LoadedImages::FillSensor(uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(CSpeicherUWS::kSize);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    ASSERT_EQ(manager_.sensorImage()->Write(bytes.data(), 0, CSpeicherUWS::kSize), kOk);
}

std::vector<uint16_t> Times(const WeekProgram& program, int slot)
{
    std::vector<uint16_t> times;
    for (int r = 0; r < kDayRows; ++r)
        times.push_back(program.Time(r, slot));
    return times;
}

} // namespace quillon::test
