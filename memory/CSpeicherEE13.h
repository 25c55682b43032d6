#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 13. Time words and places as in revision 14; only the group flag bits are the old ones.
class CSpeicherEE13 final : public CSpeicher {
public:
    CSpeicherEE13();

    [[nodiscard]] int GetVersion() const override;

private:
    static const Layout kLayout;
};

} // namespace quillon
