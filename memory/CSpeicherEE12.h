#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 12. Seven BCD times per device; records and texts at their revision-14 places.
class CSpeicherEE12 final : public CSpeicher {
public:
    CSpeicherEE12();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
