/*
 * Loads the whole file into text_ and hands it out in pieces; position_ marks the first character
 * not yet handed out.
 */
#include "FirmwareFile.h"

#include "LineReader.h"
#include "Paths.h"

#include <algorithm>
#include <array>

namespace quillon {

bool FirmwareFile::Open(std::string_view path)
{
    const FilePtr file = OpenFile(path, "rb");
    if (file == nullptr)
        return false;
    text_.clear();
    std::array<char, 16384> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;)
        text_.append(buffer.data(), n);
    position_ = 0;
    // A read error after some data returns false, while text_ keeps what was read.
    return std::ferror(file.get()) == 0;
}

void FirmwareFile::Next(std::string& piece, bool& reachedEnd)
{
    piece.clear();
    reachedEnd = false;
    if (position_ >= text_.size()) {
        reachedEnd = true;
        return;
    }
    const std::size_t newline = text_.find('\n', position_);
    const std::size_t lineEnd = newline == std::string::npos ? text_.size() : newline;
    // A 600-character line gives a kMaxLinePiece (489) piece with reachedEnd false and position_
    // inside the line, then the other 111 characters; only the piece that reaches the line end
    // loses a trailing carriage return.
    const std::size_t pieceEnd = std::min(lineEnd, position_ + kMaxLinePiece);
    piece = text_.substr(position_, pieceEnd - position_);
    if (pieceEnd == lineEnd) {
        reachedEnd = newline == std::string::npos;
        position_ = newline == std::string::npos ? text_.size() : newline + 1;
        if (!piece.empty() && piece.back() == '\r')
            piece.pop_back();
    } else {
        position_ = pieceEnd;
    }
}

} // namespace quillon
