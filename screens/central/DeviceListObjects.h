#pragma once

#include "DeviceWeek.h"

#include <array>

// What the device list page takes from each object of its description.
namespace quillon::device_list {

inline constexpr int kDeviceHeaders = 1;
inline constexpr int kDayHeaders = 2;
inline constexpr int kBlockFrameCaption = 3;
inline constexpr int kDayFrameCaption = 4;
inline constexpr int kFirstNotice = 5; // and 6
inline constexpr int kBlockRadios = 7;
inline constexpr int kActions = 9;
inline constexpr int kBlockLabel = 10;
inline constexpr int kPickerTooltip = 11;
inline constexpr int kModeRadios = 13;
inline constexpr int kDayButtons = 14;
inline constexpr int kDayRowTexts = 15;
inline constexpr int kPlaceholderLine = 10;
inline constexpr int kOptionBoxText = 16;
inline constexpr int kDelete = 17; // the button's bitmaps and tooltip, and the question
inline constexpr int kOptions = 18;

// The blocks in the order of their radios and day-list columns.
inline constexpr std::array<TimeBlockKind, 2> kBlocks{TimeBlockKind::B, TimeBlockKind::A};

} // namespace quillon::device_list
