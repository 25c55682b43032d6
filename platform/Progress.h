#pragma once

// What the memory model needs of a progress bar; the window implements it with its bar control,
// the command line with a line on the terminal.
namespace quillon {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPosition(int position) = 0;
};

} // namespace quillon
