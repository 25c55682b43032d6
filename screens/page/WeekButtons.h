#pragma once

#include "WeekProgram.h"

#include <array>
#include <optional>

class QWidget;

// The four mode radios and seven day boxes of a week program, as the device list and the twilight
// page show them: what a week shows on them, and what a click on one of them asks for.
namespace quillon {

class CMyButton;

inline constexpr int kWeekModes = 4;

struct WeekButtons {
    std::array<CMyButton*, kWeekModes> modes{};
    std::array<CMyButton*, kDayRows> days{};

    // One radio group of the four modes.
    void LinkModes() const;
    // What the day boxes show for a week not kept by single days.
    enum class OtherModeDays { None, All };
    // The week's mode radio; the days of a week by single days, and otherwise `otherModeDays`.
    void Show(const WeekProgram& week, OtherModeDays otherModeDays) const;
    // No mode and no day.
    void Clear() const;
    // The mode 1..4 whose radio `focus` is.
    [[nodiscard]] std::optional<int> ModeOf(const QWidget* focus) const;
    // The days now checked, when `focus` is one of the day boxes.
    [[nodiscard]] std::optional<RowSet> DaysAfterClick(const QWidget* focus) const;
};

} // namespace quillon
