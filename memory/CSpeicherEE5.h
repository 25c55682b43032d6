#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 5. Same places as revision 4.
class CSpeicherEE5 final : public CSpeicher {
public:
    CSpeicherEE5();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
