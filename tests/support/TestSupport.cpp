/*
 * Helpers for tests: a temporary folder that removes itself, its path in the program's backslash
 * form, writing and reading whole files, and Intel-HEX record lines with a computed checksum.
 */
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillon::test {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX inside the buffer, so pattern then holds the name of
    // the folder it created.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::ProgramPath() const
{
    std::string text = path_.string();
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

std::filesystem::path ScratchFolder::Write(std::string_view relative, std::string_view contents) const
{
    const std::filesystem::path file = path_ / std::filesystem::path(std::string(relative));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return file;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RecordLine(uint16_t address, uint8_t type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> record{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address & 0xFF), type};
    record.insert(record.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (uint8_t b : record)
        sum += b;
    // The checksum is the two's complement of the byte sum, so all bytes, checksum included, add
    // up to 0 modulo 256. For address 0, type 1 and no data, the sum is 1 and the line is
    // ":00000001FF". When the low byte of the sum is 0, 0x100 narrows to 0.
    record.push_back(static_cast<uint8_t>(0x100 - (sum & 0xFF)));
    std::string line = ":";
    for (uint8_t b : record) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", b);
        line += digits;
    }
    return line;
}

} // namespace quillon::test
