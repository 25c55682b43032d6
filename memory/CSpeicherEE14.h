#pragma once

#include "CSpeicher.h"

namespace quillon {

// Design revision 14. The program's own design: the template and the current image are always this one.
class CSpeicherEE14 final : public CSpeicher {
public:
    CSpeicherEE14();

    [[nodiscard]] int GetVersion() const override;

    // Records of older revisions arrive with the old flag bits, which this revision changed.
    void SetGroupRecordHex(int g, std::string_view text, int sourceRevision) override;
};

} // namespace quillon
