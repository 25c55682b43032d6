#include "LineReader.h"

#include "TextHelpers.h"

namespace quillon {

bool LineReader::NextPiece(std::string& piece)
{
    piece.clear();
    int c = std::getc(file_);
    if (c == EOF)
        return false;
    while (c != EOF) {
        if (c == '\n') {
            if (!piece.empty() && piece.back() == '\r')
                piece.pop_back();
            return true;
        }
        piece.push_back(static_cast<char>(c));
        if (piece.size() == kMaxLinePiece) {
            // A line ending right after a full piece belongs to it, not to an empty next piece.
            const int next = std::getc(file_);
            if (next == '\n' && piece.back() == '\r')
                piece.pop_back();
            else if (next != '\n' && next != EOF)
                std::ungetc(next, file_);
            return true;
        }
        c = std::getc(file_);
    }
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

int ClassifyLine(std::string_view line, std::initializer_list<std::string_view> keys)
{
    int index = 0;
    for (std::string_view key : keys) {
        if (EqualsIgnoringCase(line, key))
            return index;
        ++index;
    }
    if (line.find('[') != std::string_view::npos || line.find(']') != std::string_view::npos)
        return kUnknownSection;
    return kDataLine;
}

} // namespace quillon
