#pragma once

#include "DevicePage.h"

// Screen 22: the blind functions of the selected device: slat operation, the turning behaviours,
// and the slat position, reversing factor, slat run time and dead time it is set to.
namespace quillon {

class CScreenGerJal : public DevicePage {
public:
    explicit CScreenGerJal(ScreenHost* host);
};

} // namespace quillon
