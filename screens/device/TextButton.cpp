#include "TextButton.h"

#include "CMyButton.h"
#include "DisplayText.h"

namespace quillon {

void ShowAsTextButton(CMyButton* button, const std::string& caption)
{
    if (button == nullptr)
        return;
    static_cast<void>(button->ModifyStyle(kButtonDrawBitmaps, kButtonDrawText | kButton3D));
    button->setText(FromCp1252(caption));
}

} // namespace quillon
