#pragma once

#include <string>

// The device screens' command buttons show a caption (Windows-1252) instead of bitmaps.
namespace quillon {

class CMyButton;

void ShowAsTextButton(CMyButton* button, const std::string& caption);

} // namespace quillon
