#pragma once

#include "WeekLayout.h"

#include <array>
#include <cstdint>
#include <string>

// One week program being edited: the stored times, day mode and day mask of a device time block,
// a group time set or a twilight time of the sensor, with the edits the screens make. Values are
// kept as stored, so what nobody edits goes back unchanged.
namespace quillon {

class WeekProgram {
public:
    explicit WeekProgram(const WeekLayout& layout) : layout_(&layout) {}

    [[nodiscard]] const WeekLayout& layout() const { return *layout_; }

    // ---- As stored (the codecs fill and read these) -----------------------------------------
    // 0 for a row or slot outside the layout.
    [[nodiscard]] uint16_t Time(int row, int slot = 0) const;
    void SetStoredTime(int row, int slot, uint16_t value);
    [[nodiscard]] uint8_t mode() const { return mode_; }
    void SetStoredMode(uint8_t mode) { mode_ = mode; }
    [[nodiscard]] uint8_t dayMask() const { return dayMask_; }
    void SetStoredDayMask(uint8_t mask) { dayMask_ = mask; }

    // ---- What the screens show --------------------------------------------------------------
    [[nodiscard]] RowSet DayRows() const;     // the rows the day mask holds
    [[nodiscard]] RowSet CoveredRows() const; // rows with a time to show; none for an unknown mode
    [[nodiscard]] bool Covers(int row) const { return Contains(CoveredRows(), row); }
    [[nodiscard]] RowSet EditableRows() const;
    [[nodiscard]] bool CanEdit(int row) const { return Contains(EditableRows(), row); }
    // The mode radio to show checked.
    [[nodiscard]] uint8_t ShownMode() const;
    [[nodiscard]] TimeOfDay HoursAndMinutes(int row, int slot = 0) const;
    [[nodiscard]] std::string FormatTime(int row, int slot = 0) const;

    // ---- Edits ----------------------------------------------------------------------------
    // Writes value as the time of row (slot 0 or 1) and spreads it as the mode says. Returns the
    // rows written: none when the row cannot be edited in this mode or the slot does not exist.
    RowSet EditTime(int row, int slot, uint16_t value);
    // Copies times as the new mode asks, then stores it. False, and nothing changes, for a mode
    // the layout does not offer.
    bool ChooseMode(int mode);
    // The day buttons: the mask becomes exactly these rows.
    void SetDayRows(RowSet rows);

private:
    [[nodiscard]] RowSet Resolve(const RowChoice& choice) const;
    [[nodiscard]] bool ValidSlot(int slot) const { return slot >= 0 && slot < layout_->timesPerRow; }

    const WeekLayout* layout_;
    std::array<std::array<uint16_t, kMaxTimesPerRow>, kDayRows> times_{};
    uint8_t mode_ = 0;
    uint8_t dayMask_ = 0;
};

} // namespace quillon
