/*
 * Implements WeekProgram's reads and edits on top of its layout. Which rows show, take edits or
 * receive copies is always decided by the layout's rule for the current mode, and a mode the
 * layout does not offer falls back to otherMode. The day mask stays in stored bit order and is
 * translated through maskBit in both directions.
 */
#include "WeekProgram.h"

namespace quillon {

uint16_t WeekProgram::Time(int row, int slot) const
{
    // RowBit gives no rows outside 0..6, so it also serves as the row range check.
    if (RowBit(row) == kNoRows || !ValidSlot(slot))
        return 0;
    return times_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)];
}

void WeekProgram::SetStoredTime(int row, int slot, uint16_t value)
{
    if (RowBit(row) != kNoRows && ValidSlot(slot))
        times_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)] = value;
}

RowSet WeekProgram::DayRows() const
{
    if (!layout_->hasDayMask)
        return kNoRows;
    RowSet rows = kNoRows;
    for (int r = 0; r < kDayRows; ++r) {
        // For twilight, mask 0x03 holds bits 0 and 1, which are rows 6 and 0, giving 0x41.
        if ((dayMask_ >> layout_->maskBit[static_cast<std::size_t>(r)]) & 1u)
            rows |= RowBit(r);
    }
    return rows;
}

RowSet WeekProgram::Resolve(const RowChoice& choice) const
{
    return choice.byDayMask ? DayRows() : choice.rows;
}

RowSet WeekProgram::CoveredRows() const { return Resolve(layout_->Rule(mode_).covers); }

RowSet WeekProgram::EditableRows() const { return Resolve(layout_->Rule(mode_).editable); }

uint8_t WeekProgram::ShownMode() const
{
    return layout_->Offers(mode_) ? mode_ : layout_->otherModeShownAs;
}

TimeOfDay WeekProgram::HoursAndMinutes(int row, int slot) const
{
    return quillon::HoursAndMinutes(layout_->coding, Time(row, slot));
}

std::string WeekProgram::FormatTime(int row, int slot) const
{
    return quillon::FormatTime(layout_->coding, Time(row, slot));
}

RowSet WeekProgram::EditTime(int row, int slot, uint16_t value)
{
    if (!CanEdit(row) || !ValidSlot(slot))
        return kNoRows;
    // In group mode 1, an edit of row 0 spreads to all rows, so all seven get the value and 0x7F
    // is returned.
    const RowSet rows = layout_->Rule(mode_).spread[static_cast<std::size_t>(row)];
    for (int r = 0; r < kDayRows; ++r) {
        if (Contains(rows, r))
            SetStoredTime(r, slot, value);
    }
    return rows;
}

bool WeekProgram::ChooseMode(int mode)
{
    if (!layout_->Offers(mode))
        return false;
    const ModeRule& rule = layout_->Rule(mode);
    // Copies read from this snapshot, so a row that is both a source and a target still gives its
    // old times.
    const auto before = times_;
    for (std::size_t r = 0; r < kDayRows; ++r) {
        if (rule.copyFrom[r] != kKeepRow)
            times_[r] = before[static_cast<std::size_t>(rule.copyFrom[r])];
    }
    // The mask is filled after the copies; a mode without fillsDayMask leaves the mask as it was.
    if (rule.fillsDayMask)
        SetDayRows(kAllRows);
    mode_ = static_cast<uint8_t>(mode);
    return true;
}

void WeekProgram::SetDayRows(RowSet rows)
{
    if (!layout_->hasDayMask)
        return;
    uint8_t mask = 0;
    for (int r = 0; r < kDayRows; ++r) {
        if (Contains(rows, r))
            mask |= static_cast<uint8_t>(1u << layout_->maskBit[static_cast<std::size_t>(r)]);
    }
    // The whole byte is replaced, so any bit that no row maps to is cleared.
    dayMask_ = mask;
}

} // namespace quillon
