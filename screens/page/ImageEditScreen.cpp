#include "ImageEditScreen.h"

namespace quillon {

void ImageEditScreen::UpdateContents()
{
    if (modified || ImagesBusy())
        return;
    const OwnChange showing(*this);
    ShowImage();
}

void ImageEditScreen::CommitEdits()
{
    if (!modified || !MayEditImages())
        return;
    StoreEdits();
    modified = false;
}

bool ImageEditScreen::BeginEdit()
{
    if (!MayEditImages())
        return false;
    modified = true;
    return true;
}

void ImageEditScreen::LeaveTo(int number)
{
    CommitEdits();
    if (!modified)
        GoToScreen(number);
}

} // namespace quillon
