#pragma once

#include "MessageSink.h"

#include <cstdio>

namespace quillon {

// Prints each box's text on stderr (as UTF-8) and answers without asking: OK for plain boxes,
// the configured answer for questions (No or Cancel unless told to agree).
class ConsoleMessageSink : public MessageSink {
public:
    enum class Questions { Decline, Agree };

    explicit ConsoleMessageSink(std::FILE* out = stderr, Questions questions = Questions::Decline)
        : out_(out), questions_(questions) {}

    MessageAnswer Show(const Message& message) override;

private:
    std::FILE* out_;
    Questions questions_;
};

} // namespace quillon
