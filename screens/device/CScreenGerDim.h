#pragma once

#include "DevicePage.h"

// Screen 23: the dimmer functions of the selected device: dimming, its time, the intermediate
// position and its manual operation, and the device's reset (asked first).
namespace quillon {

class CScreenGerDim : public DevicePage {
public:
    explicit CScreenGerDim(ScreenHost* host);

private:
    [[nodiscard]] bool Confirms(const Row& row) override;
};

} // namespace quillon
