/*
 * Maps a WeekProgram onto four mode radios and seven day boxes, and clicks on them back to a mode
 * or a day set. LinkModes, Show, Clear and DaysAfterClick dereference the stored pointers without
 * checks, so every one must be set first.
 */
#include "WeekButtons.h"

#include "CMyButton.h"

#include <algorithm>
#include <cstddef>

namespace quillon {

void WeekButtons::LinkModes() const
{
    // Each radio from the second on is linked to the first.
    for (std::size_t k = 1; k < modes.size(); ++k)
        static_cast<void>(modes[0]->LinkRadio(modes[k]));
}

void WeekButtons::Show(const WeekProgram& week, OtherModeDays otherModeDays) const
{
    // An out-of-range mode is clamped only for the radio: 0 checks mode 1 and 7 checks mode 4,
    // while byDays still compares the raw value with 4.
    const int mode = std::clamp<int>(week.ShownMode(), 1, kWeekModes);
    modes[static_cast<std::size_t>(mode - 1)]->SetCheck(true);
    const bool byDays = week.ShownMode() == kWeekModes;
    for (int r = 0; r < kDayRows; ++r)
        days[static_cast<std::size_t>(r)]->SetCheck(byDays ? Contains(week.DayRows(), r)
                                                           : otherModeDays == OtherModeDays::All);
}

void WeekButtons::Clear() const
{
    for (CMyButton* radio : modes)
        radio->SetCheck(false);
    for (CMyButton* day : days)
        day->SetCheck(false);
}

std::optional<int> WeekButtons::ModeOf(const QWidget* focus) const
{
    for (std::size_t k = 0; k < modes.size(); ++k)
        if (focus == modes[k])
            return static_cast<int>(k) + 1;
    return std::nullopt;
}

std::optional<RowSet> WeekButtons::DaysAfterClick(const QWidget* focus) const
{
    if (std::find(days.begin(), days.end(), focus) == days.end())
        return std::nullopt;
    // Built from every box's current check state, day r setting bit RowBit(r).
    RowSet rows = kNoRows;
    for (int r = 0; r < kDayRows; ++r)
        if (days[static_cast<std::size_t>(r)]->IsChecked())
            rows |= RowBit(r);
    return rows;
}

} // namespace quillon
