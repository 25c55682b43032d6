#pragma once

#include "CSpeicher.h"

namespace quillon {

// A design revision that differs from the others only in where it keeps its items: its row of
// the revision table is all there is to it. Revision 14 adds a conversion of its own
// (CSpeicherEE14).
class CSpeicherEE final : public CSpeicher {
public:
    explicit CSpeicherEE(const Layout& layout);

    [[nodiscard]] int GetVersion() const override;
};

// The row of a design revision the program reads (1..6, 10..14); null for any other.
[[nodiscard]] const CSpeicher::Layout* RevisionLayout(int revision);

} // namespace quillon
