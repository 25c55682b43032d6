/*
 * Reads and writes Intel-HEX text. FormatRecord and ParseRecord convert between one record and one
 * line. LoadImage walks a file's lines through ParseRecord, tracks the extended address base and
 * copies data records into a 64 KiB image until it meets the end record. SaveImage and SaveRecords
 * build their lines with FormatRecord and hand them to WriteLines, which writes a temporary file
 * and renames it over the target.
 */
#include "SimHexFile.h"

#include <cstdio>
#include <fstream>

namespace quillon {
namespace {

// Value of one hex digit of either case, or -1 so that ParseRecord can reject the line.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    // Written beside the target and renamed, so an interrupted save never leaves half a file.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const std::string& line : lines)
            out << line << "\r\n";
        // Makes sure the buffered lines reached the file before the stream closes; a failed write
        // returns before the rename and leaves the target untouched.
        if (!out.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

std::string SimHexFile::FormatRecord(const SimHexRecord& record)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::vector<uint8_t> bytes{static_cast<uint8_t>(record.data.size()), static_cast<uint8_t>(record.address >> 8),
                               static_cast<uint8_t>(record.address & 0xFF), record.type};
    bytes.insert(bytes.end(), record.data.begin(), record.data.end());
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum = static_cast<uint8_t>(sum + b);
    // The checksum is the two's complement of the byte sum, so all bytes of a line sum to zero mod
    // 256; for the end record 00 00 00 01 the sum is 1, and the line is :00000001FF.
    bytes.push_back(static_cast<uint8_t>(-sum));
    std::string line = ":";
    for (uint8_t b : bytes) {
        line += kDigits[b >> 4];
        line += kDigits[b & 0xF];
    }
    return line;
}

bool SimHexFile::ParseRecord(const std::string& line, SimHexRecord& record)
{
    std::size_t begin = line.find_first_not_of(" \t\r\n");
    std::size_t end = line.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos || line[begin] != ':')
        return false;
    // Takes the digits between the colon and the last non-blank character, which drops the CR of
    // files with CR LF line ends.
    const std::string digits = line.substr(begin + 1, end - begin);
    // Ten digits make the smallest record: count, two address bytes, type and checksum.
    if (digits.size() < 10 || digits.size() % 2 != 0)
        return false;
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    // The count byte must match the data actually present, with four header bytes and the checksum
    // aside.
    if (bytes.size() != static_cast<std::size_t>(bytes[0]) + 5)
        return false;
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum = static_cast<uint8_t>(sum + b);
    if (sum != 0)
        return false;
    record.type = bytes[3];
    record.address = static_cast<uint16_t>((bytes[1] << 8) | bytes[2]);
    record.data.assign(bytes.begin() + 4, bytes.end() - 1);
    return true;
}

std::string SimHexFile::LoadImage(const std::string& path, SimImage& image)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot open " + path;
    uint32_t base = 0;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Blank lines are skipped but still counted, so error messages give the file's own line
        // numbers.
        if (line.find_first_not_of(" \t\r\n") == std::string::npos)
            continue;
        SimHexRecord record;
        if (!ParseRecord(line, record))
            return path + ":" + std::to_string(lineNumber) + ": not an Intel-HEX record";
        switch (record.type) {
        case 0: {
            const uint32_t address = base + record.address;
            if (address + record.data.size() > image.size())
                return path + ":" + std::to_string(lineNumber) + ": data beyond 64 KiB";
            std::copy(record.data.begin(), record.data.end(), image.begin() + address);
            break;
        }
        case 1:
            // The end record finishes the load with success; any lines after it are not read.
            return {};
        case 2:
        case 4:
            if (record.data.size() != 2)
                return path + ":" + std::to_string(lineNumber) + ": bad address record";
            // Segment records shift their value by 4 bits and linear records by 16: a linear value
            // of 0001 sets the base to 0x10000, so any data record after it is out of range.
            base = static_cast<uint32_t>((record.data[0] << 8) | record.data[1]) << (record.type == 2 ? 4 : 16);
            break;
        default:
            break; // start addresses mean nothing to a memory image
        }
    }
    return path + ": no end record";
}

bool SimHexFile::SaveImage(const std::string& path, const SimImage& image)
{
    std::vector<std::string> lines;
    lines.reserve(4098);
    // A segment record of zero resets any base a reader may hold, so the 4096 data records address
    // the image directly; with the end record that makes the 4098 reserved lines.
    lines.push_back(FormatRecord({2, 0, {0, 0}}));
    for (uint32_t address = 0; address < image.size(); address += 16) {
        SimHexRecord record{0, static_cast<uint16_t>(address), {}};
        record.data.assign(image.begin() + address, image.begin() + address + 16);
        lines.push_back(FormatRecord(record));
    }
    lines.push_back(FormatRecord({1, 0, {}}));
    return WriteLines(path, lines);
}

bool SimHexFile::SaveRecords(const std::string& path, const std::vector<SimHexRecord>& records)
{
    std::vector<std::string> lines;
    lines.reserve(records.size() + 1);
    for (const SimHexRecord& record : records)
        lines.push_back(FormatRecord(record));
    lines.push_back(FormatRecord({1, 0, {}}));
    return WriteLines(path, lines);
}

} // namespace quillon
