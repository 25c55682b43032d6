#pragma once

#include "ImageTestSupport.h"
#include "ScreenDescription.h"
#include "SensorOverview.h"

#include <cstdint>
#include <map>
#include <string>

// The shipped sample sensor ("69 0A 1B", receivers 41 1A 01, 43 1A 02 and 45 1A 03 in group A)
// loaded into a manager, with the overview's German texts and names the test gives.
namespace quillon::test {

inline constexpr char kSampleSensor[] = "69 0A 1B";

class SensorOverviewFixture : public LoadedManagerTest {
protected:
    void SetUp() override;

    // Names group 0..4 (Windows-1252).
    void NameGroup(int group, const std::string& name);
    // The threshold block of a group, in the image.
    [[nodiscard]] uint8_t* Block(int group);
    [[nodiscard]] DescribeCode Describer() const;
    // A text of the overview's description (object, line), Windows-1252.
    [[nodiscard]] std::string Text(int object, int line) const { return texts_.GetText(object, line); }

    ScreenDescription texts_;
    std::map<uint32_t, std::string> savedNames_;
};

} // namespace quillon::test
