#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 3. Same places as revision 2; only the codes of the forbidden stores differ.
class CSpeicherEE3 final : public CSpeicher {
public:
    CSpeicherEE3();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
