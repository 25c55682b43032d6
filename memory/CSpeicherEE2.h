#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 2. One BCD time per device; texts moved down to 0x7E80 with 60 names.
class CSpeicherEE2 final : public CSpeicher {
public:
    CSpeicherEE2();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
