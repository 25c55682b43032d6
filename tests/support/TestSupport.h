#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

// A fresh folder below the system's temporary folder, removed again with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    // The folder in the program's Windows form, as the program joins names to it.
    [[nodiscard]] std::string ProgramPath() const;
    // Writes a file below the folder (creating its folders) and returns its native path.
    std::filesystem::path Write(std::string_view relative, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);

// One Intel-HEX record line with its correct checksum, upper case, no line end: ":LLAAAATT...CC".
[[nodiscard]] std::string RecordLine(uint16_t address, uint8_t type, const std::vector<uint8_t>& data);

} // namespace quillon::test
