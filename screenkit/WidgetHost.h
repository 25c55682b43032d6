#pragma once

#include "MessageTarget.h"

#include <cstdint>
#include <string>

class QWidget;

// What a screen needs from the window to show itself: the pools of controls it borrows, the fixed
// controls around it, its description folders, the state word, timers and, through Post(), the
// private messages (update controls, redraw, state changed, go to screen, enter mode).
namespace quillon {

class CMyButton;
class CMyStatic;
class ImageStrip;
struct ControlPools;

class WidgetHost : public MessageTarget {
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
    // The window's state word: switch bits, the link bit and the data bits of the transfer screens.
    [[nodiscard]] virtual uint32_t StateFlags() const { return 0; }
    virtual void SetStateFlags(uint32_t /*bits*/) {}
    virtual void ClearStateFlags(uint32_t /*bits*/) {}
    // Tab button k (0..5) of the frame; null for a host without tabs.
    [[nodiscard]] virtual CMyButton* TabButton(int /*k*/) const { return nullptr; }
};

} // namespace quillon
