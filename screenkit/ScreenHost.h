#pragma once

#include <mutex>

#include "MessageTarget.h"

#include <string>

class QWidget;

// What a screen needs from the main dialog, so screens can be built and tested without it.
// Post() queues one of the private messages (update controls, redraw, state changed, go to
// screen, enter mode) for the dialog's message loop.
namespace quillon {

class CMyStatic;
class ImageStrip;
struct ControlPools;

class ScreenHost : public MessageTarget {
public:
    [[nodiscard]] virtual ControlPools& Pools() = 0;
    // Folders in the program's Windows form, normalised.
    [[nodiscard]] virtual const std::string& ProgramFolder() const = 0;
    [[nodiscard]] virtual const std::string& LanguageFolder() const = 0;
    [[nodiscard]] virtual const std::string& ColumnWidthFolder() const = 0;
    [[nodiscard]] virtual QWidget* NextButton() = 0;
    [[nodiscard]] virtual QWidget* BackButton() = 0;
    // which = 0: the first heading line, otherwise the second.
    [[nodiscard]] virtual CMyStatic* Heading(int which) = 0;
    // The footer strip whose frame shows which screen is active; may be null.
    [[nodiscard]] virtual ImageStrip* FooterImage() = 0;
    // Timers 0..9 of the main window; their ticks reach the active screen's OnTimer. Starting a
    // running timer restarts it with the new period.
    virtual void SetTimer(int /*id*/, int /*periodMs*/) {}
    virtual void KillTimer(int /*id*/) {}
    // The job lock for a screen's own exchange with the central. Waits only a moment: when a job
    // holds the lock, the user is told the link is busy and the returned lock owns nothing. A host
    // without a link is always busy.
    [[nodiscard]] virtual std::unique_lock<std::timed_mutex> LockJobOrReportBusy() { return {}; }
};

} // namespace quillon
