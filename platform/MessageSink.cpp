#include "MessageSink.h"

#include "ConsoleMessageSink.h"

#include <atomic>

namespace quillon {
namespace {

ConsoleMessageSink& DefaultSink()
{
    static ConsoleMessageSink sink;
    return sink;
}

std::atomic<MessageSink*> g_sink{nullptr};
thread_local MessageSink* t_threadSink = nullptr;

} // namespace

MessageSink* InstallMessageSink(MessageSink* sink)
{
    return g_sink.exchange(sink);
}

ScopedThreadMessageSink::ScopedThreadMessageSink(MessageSink& sink) : previous_(t_threadSink)
{
    t_threadSink = &sink;
}

ScopedThreadMessageSink::~ScopedThreadMessageSink()
{
    t_threadSink = previous_;
}

MessageAnswer ShowMessage(const Message& message)
{
    if (t_threadSink != nullptr)
        return t_threadSink->Show(message);
    MessageSink* sink = g_sink.load();
    return (sink != nullptr ? *sink : static_cast<MessageSink&>(DefaultSink())).Show(message);
}

MessageAnswer ShowMessage(std::string text, std::string caption, MessageIcon icon, MessageButtons buttons,
                          Topmost topmost)
{
    return ShowMessage(Message{std::move(text), std::move(caption), icon, buttons, topmost});
}

void ShowError(std::string text)
{
    ShowMessage(std::move(text), "Fehler...", MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
}

} // namespace quillon
