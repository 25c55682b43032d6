#include "ImageEditScreen.h"

#include "LinkContext.h"
#include "LinkFlags.h"
#include "MessageTexts.h"

namespace quillon {

bool ImageEditScreen::ImagesBusy() const
{
    return Context().IsSet(BUSY_IMAGES);
}

void ImageEditScreen::UpdateContents()
{
    if (modified || ImagesBusy())
        return;
    const OwnChange showing(*this);
    ShowImage();
}

void ImageEditScreen::CommitEdits()
{
    if (!modified)
        return;
    if (ImagesBusy()) {
        Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
        return;
    }
    StoreEdits();
    modified = false;
}

bool ImageEditScreen::BeginEdit()
{
    if (ImagesBusy()) {
        Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
        return false;
    }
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
