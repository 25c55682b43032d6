#pragma once

#include "CMyProgressCtrl.h"
#include "LinkContext.h"
#include "Progress.h"

#include <algorithm>

// The memory model reports progress through the Progress interface; these put it where the
// screens show it.
namespace quillon {

// Straight onto a bar, for work the UI thread does itself (loading and saving files).
class BarProgress : public Progress {
public:
    explicit BarProgress(CMyProgressCtrl* bar) : bar_(bar) {}
    void SetRange(int low, int high) override
    {
        if (bar_ != nullptr)
            bar_->setRange(low, high);
    }
    void SetPosition(int position) override
    {
        if (bar_ != nullptr)
            bar_->setValue(position);
    }

private:
    CMyProgressCtrl* bar_;
};

// Into the link context as a percentage, for a worker thread: only the UI thread's timer touches
// the bar.
class ContextProgress : public Progress {
public:
    explicit ContextProgress(LinkContext& context) : context_(context) {}
    void SetRange(int low, int high) override
    {
        low_ = low;
        high_ = high;
    }
    void SetPosition(int position) override
    {
        const int span = std::max(1, high_ - low_);
        const int percent = std::clamp((position - low_) * 100 / span, 0, 100);
        context_.progress = static_cast<uint32_t>(percent);
    }

private:
    LinkContext& context_;
    int low_ = 0;
    int high_ = 100;
};

} // namespace quillon
