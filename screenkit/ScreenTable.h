#pragma once

// The fixed facts of every screen number.
namespace quillon {

inline constexpr int kFirstScreen = 1;
inline constexpr int kLastScreen = 24;

struct ScreenInfo {
    int number;
    const char* className;
    int objectCount;             // objects read from its description file
    const char* columnWidthFile; // name inside the column-width folder
    int listsStored;             // lists whose widths that file keeps
    int workArea;                // 0 central unit, 1 sensor, 2 devices
};

// Null for a number outside 1..24.
[[nodiscard]] const ScreenInfo* FindScreenInfo(int number);

} // namespace quillon
