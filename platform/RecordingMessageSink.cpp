/*
 * Records each shown message and answers it from a queue of scripted answers, with one mutex over
 * all state so test threads may show and script at the same time. Answer appends to the queue and
 * Show takes from its front. Clear empties messages and script but keeps the fallback.
 */
#include "RecordingMessageSink.h"

namespace quillon {

MessageAnswer RecordingMessageSink::Show(const Message& message)
{
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
    if (!script_.empty()) {
        const MessageAnswer answer = script_.front();
        script_.pop_front();
        return answer;
    }
    // An Ok-only box always gets Ok; other buttons get fallback_, Cancel until SetFallback changes
    // it.
    return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : fallback_;
}

void RecordingMessageSink::Answer(MessageAnswer answer)
{
    std::lock_guard lock(mutex_);
    script_.push_back(answer);
}

void RecordingMessageSink::SetFallback(MessageAnswer answer)
{
    std::lock_guard lock(mutex_);
    fallback_ = answer;
}

std::vector<Message> RecordingMessageSink::Messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::string> RecordingMessageSink::Texts() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const Message& message : messages_)
        texts.push_back(message.text);
    return texts;
}

void RecordingMessageSink::Clear()
{
    std::lock_guard lock(mutex_);
    messages_.clear();
    script_.clear();
}

} // namespace quillon
