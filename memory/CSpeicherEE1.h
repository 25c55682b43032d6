#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 1. The first design: one BCD time per device, 80 names, byte 7 counted from 0.
class CSpeicherEE1 final : public CSpeicher {
public:
    CSpeicherEE1();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
