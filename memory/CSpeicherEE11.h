#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 11. Last design with one BCD time per device.
class CSpeicherEE11 final : public CSpeicher {
public:
    CSpeicherEE11();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
