#include "TextButton.h"

#include "ButtonLayout.h"
#include "CMyButton.h"
#include "DisplayText.h"

namespace quillon {

void ShowAsTextButton(CMyButton* button, const std::string& caption)
{
    if (button == nullptr)
        return;
    // The caption centred across and down the whole face.
    constexpr uint32_t kCentredCaption = kLayoutNoBitmap | TextAt(Place::Half, Place::Half);
    static_cast<void>(button->ModifyStyle(kButtonDrawBitmaps, kButtonDrawText | kButton3D));
    button->SetLayout(kCentredCaption);
    button->setText(FromCp1252(caption));
}

} // namespace quillon
