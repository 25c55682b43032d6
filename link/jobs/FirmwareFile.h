#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The firmware file as the firmware job reads it: pieces of at most 489 characters up to a line
// end, and whether a piece was ended by the end of the file instead of a line end. Reading past
// the end gives an empty piece.
namespace quillon {

class FirmwareFile {
public:
    // A program path ("LoaderDaten\\FB.hex"), read whole: firmware files are small.
    [[nodiscard]] bool Open(std::string_view path);
    // The next piece without its line ending; `reachedEnd` tells that no line end followed it.
    void Next(std::string& piece, bool& reachedEnd);
    // How far the pieces handed out reach into the file, in characters.
    [[nodiscard]] std::size_t Position() const { return position_; }
    [[nodiscard]] std::size_t Size() const { return text_.size(); }

private:
    std::string text_;
    std::size_t position_ = 0;
};

} // namespace quillon
