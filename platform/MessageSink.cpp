/*
 * Routes every box to one sink: the calling thread's sink when one is installed, else the process
 * sink, else a static ConsoleMessageSink that declines questions. Report boxes are reworded into
 * the user's language just before they reach the sink, so every sink receives the final text.
 */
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
// A plain thread_local, so scoped thread sinks nest correctly only when destroyed in reverse
// order.
thread_local MessageSink* t_threadSink = nullptr;

Message Worded(const Message& message);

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

namespace {

Message Worded(const Message& message)
{
    Message worded = message;
    if (message.report)
        worded.text = WordReport(*message.report);
    if (message.captionText)
        worded.caption = WordCaption(*message.captionText);
    return worded;
}

} // namespace

Message ReportBox(Report report, ReportText caption, MessageIcon icon)
{
    Message message;
    // The German wording is filled in here, so the Message carries readable text even before
    // Worded replaces it.
    message.text = FillReport(GermanReportText(report.text), report.details);
    message.caption = GermanReportText(caption);
    message.icon = icon;
    message.topmost = Topmost::Yes;
    message.report = std::move(report);
    message.captionText = caption;
    return message;
}

MessageAnswer ShowMessage(const Message& message)
{
    const Message worded = Worded(message);
    if (t_threadSink != nullptr)
        return t_threadSink->Show(worded);
    MessageSink* sink = g_sink.load();
    // The default sink is created on first use.
    return (sink != nullptr ? *sink : static_cast<MessageSink&>(DefaultSink())).Show(worded);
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

void ShowError(Report report)
{
    ShowMessage(ReportBox(std::move(report), ReportText::ErrorCaption, MessageIcon::Error));
}

} // namespace quillon
