#pragma once

#include <cstdint>
#include <vector>

// Pre-created hidden controls of one kind that the active screen borrows. Bit i of the in-use
// mask belongs to element i; the dialog owns the widgets (as their Qt parent).
namespace quillon {

template <class Control>
class ControlPool {
public:
    void Add(Control* control) { elements_.push_back(control); }
    [[nodiscard]] int Count() const { return static_cast<int>(elements_.size()); }
    [[nodiscard]] Control* At(int index) const
    {
        return index >= 0 && index < Count() ? elements_[static_cast<std::size_t>(index)] : nullptr;
    }
    [[nodiscard]] uint32_t InUse() const { return inUse_; }
    [[nodiscard]] bool IsInUse(int index) const { return index >= 0 && index < 32 && (inUse_ >> index) & 1u; }
    void ClearInUse() { inUse_ = 0; }

    // The lowest element not yet claimed, marked as in use; null when the pool is exhausted.
    [[nodiscard]] Control* Claim()
    {
        for (int i = 0; i < Count() && i < 32; ++i) {
            if (!IsInUse(i)) {
                inUse_ |= 1u << i;
                return elements_[static_cast<std::size_t>(i)];
            }
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<Control*>& Elements() const { return elements_; }

private:
    std::vector<Control*> elements_;
    uint32_t inUse_ = 0;
};

} // namespace quillon
