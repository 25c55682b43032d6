#pragma once

#include <QString>

#include <string>
#include <string_view>

// Texts of description files and images are Windows-1252 bytes; they become Unicode only here,
// where they meet the screen.
namespace quillon {

[[nodiscard]] QString FromCp1252(std::string_view bytes);
[[nodiscard]] std::string ToCp1252(const QString& text);

} // namespace quillon
