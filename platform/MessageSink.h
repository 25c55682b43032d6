#pragma once

#include "Report.h"

#include <optional>
#include <string>

// Every message box of the program goes through one function. The window shows a dialog, the
// command line prints to stderr, tests record the box and answer from a script.
namespace quillon {

enum class MessageIcon { None, Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };
enum class Topmost { No, Yes };

struct Message {
    std::string text;    // Windows-1252 bytes, as every program text
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    Topmost topmost = Topmost::No;
    // A box that tells a report: its text and caption are worded in the user's language when it is
    // shown; `text` and `caption` hold the German wording.
    std::optional<Report> report;
    std::optional<ReportText> captionText;
};

// A topmost box telling `report` under the caption `caption` (error or info).
[[nodiscard]] Message ReportBox(Report report, ReportText caption, MessageIcon icon);

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer Show(const Message& message) = 0;
};

// The sink in use; the command-line sink until a front end installs its own.
MessageAnswer ShowMessage(const Message& message);
MessageAnswer ShowMessage(std::string text, std::string caption, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok, Topmost topmost = Topmost::No);
// The fixed-text error box of data files and jobs: caption "Fehler...", error icon, topmost.
void ShowError(std::string text);
// The same box telling a report.
void ShowError(Report report);

// Installs a sink for the process and returns the previous one; the caller keeps ownership.
MessageSink* InstallMessageSink(MessageSink* sink);

// Installs a sink for the calling thread only, in front of the process's sink, for the lifetime
// of this object. A worker uses it to hold back the boxes of the code it calls until it has
// released its locks.
class ScopedThreadMessageSink {
public:
    explicit ScopedThreadMessageSink(MessageSink& sink);
    ~ScopedThreadMessageSink();
    ScopedThreadMessageSink(const ScopedThreadMessageSink&) = delete;
    ScopedThreadMessageSink& operator=(const ScopedThreadMessageSink&) = delete;

private:
    MessageSink* previous_;
};

// Installs a sink for the lifetime of this object and puts the previous one back afterwards.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink) : previous_(InstallMessageSink(&sink)) {}
    ~ScopedMessageSink() { InstallMessageSink(previous_); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* previous_;
};

} // namespace quillon
