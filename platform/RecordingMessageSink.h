#pragma once

#include "MessageSink.h"

#include <deque>
#include <mutex>
#include <vector>

namespace quillon {

// For tests: records every box and answers from a script; once the script is used up, plain boxes
// get OK and questions the fallback answer.
class RecordingMessageSink : public MessageSink {
public:
    MessageAnswer Show(const Message& message) override;

    void Answer(MessageAnswer answer);
    void SetFallback(MessageAnswer answer);

    [[nodiscard]] std::vector<Message> Messages() const;
    [[nodiscard]] std::vector<std::string> Texts() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
    std::deque<MessageAnswer> script_;
    MessageAnswer fallback_ = MessageAnswer::Cancel;
};

} // namespace quillon
