#pragma once

#include "DevicePage.h"

// Screen 20: the automatic functions of the selected device (time program, sun, twilights, rain,
// wind, manual operation), each switched off and on.
namespace quillon {

class CScreenGerAuto : public DevicePage {
public:
    explicit CScreenGerAuto(ScreenHost* host);

private:
    // A device that gives no version reads 0.0.
    [[nodiscard]] std::string VersionText(const std::string& value) const override;
    // Radio traffic while no device is chosen is shown once per visit, not once per telegram.
    void OnFrameWithoutDevice(const LinkPacket& frame) override;

    bool strayFrameShown = false;
};

} // namespace quillon
