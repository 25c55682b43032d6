#pragma once

#include "ScreenDescription.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class QPainter;
class QTreeWidget;
class QTreeWidgetItem;

// One page of the user interface. A screen owns no windows: it borrows pool controls from the
// window's widget host, fills them from its description and the memory images, and answers the events the host
// routes to it.
namespace quillon {

class CMyButton;
class WidgetHost;
struct LinkAnswer;
struct LinkPacket;
struct ScreenInfo;

// What a list, tree or picker reports with an event.
struct ControlNotice {
    QWidget* from = nullptr;
    QTreeWidgetItem* item = nullptr;
    int column = -1;
};

inline constexpr int kTabOrderSize = 35;
inline constexpr int kTabNext = 33;
inline constexpr int kTabBack = 34;
inline constexpr uint32_t kScreenClaimed = 0x20;

class CScreen {
public:
    explicit CScreen(WidgetHost* host);
    virtual ~CScreen();
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    // Selects the footer frame of this screen; screens that draw more supply their own.
    virtual void Paint(QPainter& painter);
    virtual void OnTimer(int /*timerId*/) {}
    [[nodiscard]] virtual int Create() = 0;
    virtual void UpdateControls() = 0;
    virtual void Layout() = 0;
    virtual intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    [[nodiscard]] virtual int ClaimControls() = 0;
    virtual void UpdateContents() = 0;
    virtual void CommitEdits() {}
    virtual void OnButton(QWidget* focus) = 0;
    virtual void OnButtonA(QWidget* /*focus*/) {}
    virtual void OnComboSelChange(QWidget* /*focus*/) {}
    virtual void OnEditChange(QWidget* /*focus*/) {}
    virtual void OnDateTimeChange(const ControlNotice& /*notice*/, QWidget* /*focus*/) {}
    virtual void OnListClick(const ControlNotice& /*notice*/, QTreeWidget* /*list*/) {}
    virtual void OnListColumnClick(const ControlNotice& /*notice*/, QTreeWidget* /*list*/) {}
    virtual void OnListItemChanging(const ControlNotice& /*notice*/, QTreeWidget* /*list*/) {}
    virtual void OnListItemChanged(const ControlNotice& /*notice*/, QTreeWidget* /*list*/) {}
    virtual void OnButtonC(QWidget* /*focus*/) {}
    virtual void OnTreeClick(const ControlNotice& /*notice*/, QTreeWidget* /*tree*/) {}
    virtual void OnTreeDoubleClick(const ControlNotice& /*notice*/, QTreeWidget* /*tree*/) {}
    virtual void OnTreeSelChanged(const ControlNotice& /*notice*/, QTreeWidget* /*tree*/) {}
    virtual void OnHScroll(int /*code*/, int /*position*/, QWidget* /*scrollBar*/, QWidget* /*focus*/) {}
    virtual void SaveViewState() = 0;
    virtual void RestoreViewState() = 0;
    virtual void OnFrame(const LinkPacket* /*frame*/) {}
    // The answer to an exchange the screen asked the link for (ScreenServices::AskLink).
    virtual void OnLinkAnswer(const LinkAnswer& /*answer*/) {}

    // Tab and Shift+Tab: the next (previous) enabled, visible entry of the tab order, wrapping.
    void FocusNext();
    void FocusPrevious();
    // Six state bitmaps from bitmap lines 4, 2, 0, 0, 1, 1 of the object.
    [[nodiscard]] int SetButtonBitmaps(CMyButton& button, int object);

    [[nodiscard]] int ScreenNumber() const { return screenNumber; }
    [[nodiscard]] uint32_t ScreenFlags() const { return screenFlags; }
    [[nodiscard]] int FocusIndex() const { return focusIndex; }
    [[nodiscard]] const ScreenDescription& Description() const { return description; }

protected:
    // For derived constructors: the number and the description of the screen, read from the
    // language folder; a missing file leaves an empty description.
    void LoadDescription(int number, int objectCount);
    // The same from the screen's row, which also names its column-width file.
    void UseRow(const ScreenInfo& screenRow);
    // The shared start of ClaimControls: false without a host; `claimed` when already done.
    [[nodiscard]] bool BeginClaim(bool& claimed);
    // The shared end: marks the claim and fills the tab order from entry 0.
    void FinishClaim(std::initializer_list<QWidget*> tabStops) { FinishClaim(std::vector<QWidget*>(tabStops)); }
    void FinishClaim(const std::vector<QWidget*>& tabStops);
    // Column widths of the screen's lists in the column-width file of its number.
    void SaveColumnWidths(std::initializer_list<QTreeWidget*> lists) const;
    void RestoreColumnWidths(std::initializer_list<QTreeWidget*> lists) const;

    ScreenDescription description;
    uint32_t screenFlags = 0;
    WidgetHost* dialog = nullptr;
    int focusIndex = -1;
    std::array<QPointer<QWidget>, kTabOrderSize> tabOrder{};
    int screenNumber = 0;
    const ScreenInfo* row = nullptr;

private:
    [[nodiscard]] bool TryFocus(int index);
};

} // namespace quillon
