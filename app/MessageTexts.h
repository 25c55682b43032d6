#pragma once

#include <array>
#include <string>

// The 32 message texts of the chosen language (Windows-1252), empty until a language is chosen.
// Written only by the UI thread when a language is selected.
namespace quillon {

inline constexpr int kMessageTextCount = 32;

// Entries the main window uses itself.
inline constexpr int kTextErrorCaption = 0;
inline constexpr int kTextInfoCaption = 1;
inline constexpr int kTextQuestionCaption = 2;
inline constexpr int kTextCloseQuestion = 5;
inline constexpr int kTextLinkBusy = 10;

[[nodiscard]] std::array<std::string, kMessageTextCount>& MessageTexts();
// The entry, or an empty text outside 0..31.
[[nodiscard]] const std::string& MessageText(int entry);

} // namespace quillon
