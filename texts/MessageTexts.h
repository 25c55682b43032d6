#pragma once

#include <array>
#include <string>

// The 33 message texts of the chosen language (Windows-1252), empty until a language is chosen.
// Written only by the UI thread when a language is selected.
namespace quillon {

inline constexpr int kMessageTextCount = 34;

// Entries by what they say.
inline constexpr int kTextErrorCaption = 0;
inline constexpr int kTextInfoCaption = 1;
inline constexpr int kTextQuestionCaption = 2;
inline constexpr int kTextDoneCaption = 3;
inline constexpr int kTextCloseQuestion = 5;
inline constexpr int kTextCentralRead = 6;
inline constexpr int kTextLoadFailed = 7;
inline constexpr int kTextFileLoaded = 8;
inline constexpr int kTextFileLoadedLine = 9;
inline constexpr int kTextLinkBusy = 10;
inline constexpr int kTextNoAnswer = 11;
inline constexpr int kTextNotReady = 12;
inline constexpr int kTextReloadFailed = 13;
inline constexpr int kTextReloaded = 14;
inline constexpr int kTextCentralWritten = 15;
inline constexpr int kTextLinkLost = 16;
inline constexpr int kTextWriteFailed = 17;
inline constexpr int kTextSaveFailed = 18;
inline constexpr int kTextFileSaved = 19;
inline constexpr int kTextCentralOlder = 20;
inline constexpr int kTextCentralNewer = 21;
inline constexpr int kTextWriteQuestion = 22;
inline constexpr int kTextNothingReadYet = 23;
inline constexpr int kTextWriteCancelled = 24;
inline constexpr int kTextNothingChosen = 25;
inline constexpr int kTextPleaseWait = 30;
inline constexpr int kTextActionDone = 31;
inline constexpr int kTextCloseDuringJob = 32;
inline constexpr int kTextCloseWithEdits = 33;

[[nodiscard]] std::array<std::string, kMessageTextCount>& MessageTexts();
// The entry, or an empty text outside the table.
[[nodiscard]] const std::string& MessageText(int entry);

} // namespace quillon
