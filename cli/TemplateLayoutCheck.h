#pragma once

#include "TemplateWrites.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

// The data check of what the data files store into the template: no element may lie over another
// (a city name over a language's city index, say), and in every language each location number
// from 100 on must name a city of the city list, each city once, so that every country block is
// filled. Each fault is told as a data fault note with the file line that stored the element.
namespace quillon {

class CSpeicherManager;

namespace cli {

class TemplateLayoutCheck : public TemplateWriteListener {
public:
    TemplateLayoutCheck();

    // Notes at once an element that lies over one stored before.
    void Stored(const TemplateWrite& write) override;
    // After the load: the city list of every language the template holds.
    void CheckCityList(CSpeicherManager& manager);

    [[nodiscard]] int Found() const { return found_; }

private:
    [[nodiscard]] const TemplateWrite* Find(uint32_t infoId, uint64_t element) const;
    // Whether the write's bytes are still its own, not stored over by a later element.
    [[nodiscard]] bool Intact(const TemplateWrite& write) const;
    // Location numbers without an entry in a language's city index, told as one run.
    void NoteMissing(int language, const std::string& prefix, int from, int to);
    void Note(const std::string& text, const std::optional<ReadPosition>& where);

    std::vector<TemplateWrite> writes_;
    // The write that stored each byte of the image last; -1 for none.
    std::vector<int> owner_;
    // Each earlier element is reported once for each kind of element stored over it.
    std::set<std::pair<int, uint32_t>> reported_;
    int found_ = 0;
};

} // namespace cli
} // namespace quillon
