#pragma once

#include "DevicePage.h"

// Screen 21: the special functions of the selected device: its run time, sun and ventilation
// positions, the releases on rain and wind, and the change of its function. The three values typed
// are checked against the device's range in the catalogue before anything is sent.
namespace quillon {

class CScreenGerSpez1 : public DevicePage {
public:
    explicit CScreenGerSpez1(ScreenHost* host);

private:
    [[nodiscard]] bool AcceptsValue(const Row& row, const RowInput& input, const DeviceTypeRecord* record) override;
};

} // namespace quillon
