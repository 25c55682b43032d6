#pragma once

#include <array>
#include <string>

class QWidget;

// The five radios of the sensor's threshold groups A..E that the threshold and test pages show:
// one radio group, captioned with the names the user gave the groups, else the page's own texts.
namespace quillon {

class CMyButton;
class ScreenServices;

inline constexpr int kThresholdGroupCount = 5;

class ThresholdGroupRadios {
public:
    std::array<CMyButton*, kThresholdGroupCount> radios{};

    // Links the claimed radios into one group; false when one is missing.
    bool Link();
    // Captions with the saved names of the groups of the sensor "12 AB 3C"; a group without a
    // name keeps its caption. Checks the radio of `current`.
    void Show(ScreenServices& host, const std::string& sensorCode, int current);
    // The group 0..4 of the radio, -1 for another control.
    [[nodiscard]] int IndexOf(const QWidget* control) const;
    void Place(int left, int top, int width, int height, int gap);
    void EnableAll(bool enable);
};

// The saved name of threshold group 0..4 of the sensor "12 AB 3C"; empty when it has none.
[[nodiscard]] std::string SavedGroupName(ScreenServices& host, const std::string& sensorCode, int group);

} // namespace quillon
