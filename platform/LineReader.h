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
// A reader given the file's path is the thread's read position while it lives (DataFaults.h), so a
// fault found in its lines can be told with file and line.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}
    LineReader(std::FILE* file, std::string_view path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next non-empty line with its line ending and comment removed; false at the end.
    [[nodiscard]] bool Next(std::string& line);
    // The next piece with only its line ending removed (may be empty); false at the end.
    [[nodiscard]] bool NextPiece(std::string& piece);
    // The file line (from 1) the last piece came from; 0 before the first.
    [[nodiscard]] int LineNumber() const { return lineNumber_; }
    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    // The next byte, or EOF; Peek leaves it to be read again.
    int Get();
    int Peek();
    bool Fill();

    std::FILE* file_;
    std::array<char, 16384> buffer_{};
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    int lineNumber_ = 0;
    int nextLineNumber_ = 1;
    std::string path_;
    const LineReader* outer_ = nullptr; // the read position this reader hides while it lives
    bool isPosition_ = false;
};

// A line that holds "[" or "]" but is no "[NAME]" line: a bracket inside data, which still ends the
// section it stands in.
[[nodiscard]] bool IsBracketInData(std::string_view line);

// Everything from the first "//" on removed; nothing is trimmed.
[[nodiscard]] std::string_view CutComment(std::string_view line);

// How a cleaned line reads against a set of section keys compared as whole lines without regard
// to letter case: the key's index, an unknown section (any other line holding "[" or "]"), or data.
inline constexpr int kDataLine = -1;
inline constexpr int kUnknownSection = -2;
[[nodiscard]] int ClassifyLine(std::string_view line, std::initializer_list<std::string_view> keys);

} // namespace quillon
