#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// "StartIni.dat": the language chosen last, read at start and written on entering a work area.
namespace quillon {

inline constexpr const char* kStartIniName = "StartIni.dat";

// The index of the file at a program path: the last value line of the [STARTUP_LANGUAGE]
// section. Nothing when the file cannot be opened or holds no value.
struct StartIniRead {
    bool opened = false;
    std::optional<uint32_t> index;
};
[[nodiscard]] StartIniRead ReadStartIni(std::string_view path);

// The file's contents for an index.
[[nodiscard]] std::string FormatStartIni(uint32_t index);

// Creates or truncates the file; failures are silent, as the program never reports them.
void WriteStartIni(std::string_view path, uint32_t index);

} // namespace quillon
