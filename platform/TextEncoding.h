#pragma once

#include <string>
#include <string_view>

// Data files and image texts are Windows-1252 bytes; they stay bytes inside the program and are
// turned into UTF-8 only where they meet the outside: file names on disk and the screen.
namespace quillon {

[[nodiscard]] std::string Windows1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
[[nodiscard]] std::string Utf8ToWindows1252(std::string_view utf8);
[[nodiscard]] bool IsValidUtf8(std::string_view text);
// Text that already is valid UTF-8 (plain ASCII among it) is kept as it is.
[[nodiscard]] std::string Windows1252ToUtf8IfNotUtf8(std::string_view text);
// Lower case for ASCII and the Latin-1 letters, as file names are compared on Windows.
[[nodiscard]] std::string FoldCaseUtf8(std::string_view utf8);

// A fixed program text written in the source as UTF-8, as the Windows-1252 bytes the program
// works with: Cp1252("Elementgröße").
[[nodiscard]] inline std::string Cp1252(std::string_view utf8) { return Utf8ToWindows1252(utf8); }

} // namespace quillon
