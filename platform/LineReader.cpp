/*
 * Reads a file through a 16 KiB buffer and hands out pieces of at most kMaxLinePiece bytes with LF
 * or CR LF removed; Next skips pieces left empty after CutComment. A reader built with a path
 * makes itself the thread's read position in its constructor and restores the hidden one in its
 * destructor, so readers must die in reverse order.
 */
#include "LineReader.h"

#include "DataFaults.h"
#include "TextHelpers.h"

namespace quillon {

LineReader::LineReader(std::FILE* file, std::string_view path) : file_(file), path_(path), isPosition_(true)
{
    outer_ = ExchangeReadPosition(this);
}

LineReader::~LineReader()
{
    if (isPosition_)
        (void)ExchangeReadPosition(outer_);
}

bool LineReader::Fill()
{
    if (position_ < end_)
        return true;
    position_ = 0;
    // A null file reads as an empty one.
    end_ = file_ != nullptr ? std::fread(buffer_.data(), 1, buffer_.size(), file_) : 0;
    return end_ > 0;
}

int LineReader::Get()
{
    return Fill() ? static_cast<unsigned char>(buffer_[position_++]) : EOF;
}

int LineReader::Peek()
{
    return Fill() ? static_cast<unsigned char>(buffer_[position_]) : EOF;
}

bool LineReader::NextPiece(std::string& piece)
{
    piece.clear();
    int c = Get();
    if (c == EOF)
        return false;
    // The line number is fixed at a piece's first byte, so every piece of a split long line
    // reports the same file line.
    lineNumber_ = nextLineNumber_;
    while (c != EOF) {
        if (c == '\n') {
            ++nextLineNumber_;
            if (!piece.empty() && piece.back() == '\r')
                piece.pop_back();
            return true;
        }
        piece.push_back(static_cast<char>(c));
        if (piece.size() == kMaxLinePiece) {
            // A line ending right after a full piece belongs to it, not to an empty next piece.
            if (Peek() == '\n') {
                Get();
                ++nextLineNumber_;
                if (piece.back() == '\r')
                    piece.pop_back();
            }
            return true;
        }
        c = Get();
    }
    // A last line without a final line feed still counts as a piece, and its trailing CR is kept.
    return true;
}

bool LineReader::Next(std::string& line)
{
    std::string piece;
    while (NextPiece(piece)) {
        const std::string_view clean = CutComment(piece);
        if (!clean.empty()) {
            line.assign(clean);
            return true;
        }
    }
    return false;
}

std::string_view CutComment(std::string_view line)
{
    const std::size_t comment = line.find("//");
    return comment == std::string_view::npos ? line : line.substr(0, comment);
}

bool IsBracketInData(std::string_view line)
{
    if (line.find_first_of("[]") == std::string_view::npos)
        return false;
    // "[A]" and "[]" are section lines; "[A]B", "x]" and "[[A]]" are brackets in data.
    const bool sectionForm = line.size() >= 2 && line.front() == '[' && line.back() == ']'
        && line.substr(1, line.size() - 2).find_first_of("[]") == std::string_view::npos;
    return !sectionForm;
}

int ClassifyLine(std::string_view line, std::initializer_list<std::string_view> keys)
{
    int index = 0;
    for (std::string_view key : keys) {
        if (EqualsIgnoringCase(line, key))
            return index;
        ++index;
    }
    // With keys {"[A]", "[B]"}, "[b]" gives 1 and "[X]" gives kUnknownSection; no trimming is
    // done, so " [A]" is also unknown.
    if (line.find('[') != std::string_view::npos || line.find(']') != std::string_view::npos)
        return kUnknownSection;
    return kDataLine;
}

} // namespace quillon
