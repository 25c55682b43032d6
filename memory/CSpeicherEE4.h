#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 4. First design with header byte 2; texts at 0x7EC0.
class CSpeicherEE4 final : public CSpeicher {
public:
    CSpeicherEE4();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
