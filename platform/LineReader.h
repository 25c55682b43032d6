#pragma once

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

// The one way every text file of the program is read: pieces of at most 489 characters (a longer
// line is read as several), LF or CR LF endings, "//" comments, empty lines skipped. Bytes are
// kept as they are (Windows-1252).
namespace quillon {

inline constexpr std::size_t kMaxLinePiece = 489;

// The reader reads ahead in blocks: once a file is given to it, only the reader reads from it.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    // The next non-empty line with its line ending and comment removed; false at the end.
    [[nodiscard]] bool Next(std::string& line);
    // The next piece with only its line ending removed (may be empty); false at the end.
    [[nodiscard]] bool NextPiece(std::string& piece);

private:
    // The next byte, or EOF; Peek leaves it to be read again.
    int Get();
    int Peek();
    bool Fill();

    std::FILE* file_;
    std::array<char, 16384> buffer_{};
    std::size_t position_ = 0;
    std::size_t end_ = 0;
};

// Everything from the first "//" on removed; nothing is trimmed.
[[nodiscard]] std::string_view CutComment(std::string_view line);

// How a cleaned line reads against a set of section keys compared as whole lines without regard
// to letter case: the key's index, an unknown section (any other line holding "[" or "]"), or data.
inline constexpr int kDataLine = -1;
inline constexpr int kUnknownSection = -2;
[[nodiscard]] int ClassifyLine(std::string_view line, std::initializer_list<std::string_view> keys);

} // namespace quillon
