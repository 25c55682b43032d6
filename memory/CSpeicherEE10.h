#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 10. Same places as revision 4; storing time block B was still allowed.
class CSpeicherEE10 final : public CSpeicher {
public:
    CSpeicherEE10();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
