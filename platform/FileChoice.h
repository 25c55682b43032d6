#pragma once

#include <string>
#include <string_view>

// How the transfer screens turn the user's file choice into the name they read or write.
namespace quillon {

class UserChoices;

// The path as chosen when the text after its last dot is the extension (any letter case),
// otherwise the path with "." + extension appended: "DATA.HEX" stays, "DATA.TXT" becomes
// "DATA.TXT.hex".
[[nodiscard]] std::string WithExtension(std::string_view path, std::string_view extension);

// A file to read, with the extension rule applied; empty when the user cancelled.
[[nodiscard]] std::string ChooseFileToOpen(UserChoices& choices, const std::string& filter,
                                           std::string_view extension);

// A file to write, with the extension rule applied, the dialog starting from `suggestedName`.
// When a file of that final name exists, the user is asked whether to replace it (`question` with
// "%s" for the name, Windows-1252); empty when the user cancelled or said no.
[[nodiscard]] std::string ChooseFileToSave(UserChoices& choices, const std::string& filter,
                                           std::string_view extension, const std::string& suggestedName,
                                           const std::string& question, const std::string& caption);

// Today's date as a file name takes it: "2026-12-13".
[[nodiscard]] std::string TodayForFileName();

// The name part of a path, in Windows-1252 for a line of the screen.
[[nodiscard]] std::string DisplayFileName(const std::string& path);

} // namespace quillon
