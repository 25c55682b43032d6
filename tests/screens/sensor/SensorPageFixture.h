#pragma once

#include "CentralPageFixture.h"

#include <cstdint>
#include <string>

namespace quillon {
class CMySliderCtrl;
}

namespace quillon::test {

// The window with the simulated sensor read, as the user has it after screen 9: the central read
// (which selects its sensor), then the sensor's memory. The sensor pages work on that image.
class SensorPageFixture : public CentralPageFixture {
public:
    // Opens the window with the command line, then reads the central and the sensor.
    void OpenWithSensor(const std::string& commandLine = {});
    // Pool controls in the order the pages claim them.
    [[nodiscard]] CMyButton* Radio(int index) const;
    [[nodiscard]] QLineEdit* EditAt(int index) const;
    [[nodiscard]] CMySliderCtrl* Slider(int index) const;
    // The user clicks a radio or button.
    void Press(QWidget* button);
    // Writes the image into the sensor on screen 17, then reads the sensor again on screen 9.
    void WriteAndReadBack();
    // The sensor image in the window and in the simulated sensor.
    [[nodiscard]] static uint8_t ImageByte(uint32_t address);
    [[nodiscard]] uint8_t SimByte(uint32_t address) const;
    [[nodiscard]] std::string SensorCode() const;
};

} // namespace quillon::test
