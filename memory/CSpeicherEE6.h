#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 6. Same places as revision 4.
class CSpeicherEE6 final : public CSpeicher {
public:
    CSpeicherEE6();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
