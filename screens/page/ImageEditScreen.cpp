#include "ImageEditScreen.h"

#include "LinkContext.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "ScreenHost.h"

namespace quillon {

bool ImageEditScreen::ImagesBusy() const
{
    return Context().IsSet(BUSY_IMAGES);
}

void ImageEditScreen::UpdateContents()
{
    if (modified || ImagesBusy())
        return;
    ShowImage();
}

void ImageEditScreen::CommitEdits()
{
    if (!modified || RefuseWhileImagesBusy())
        return;
    StoreEdits();
    modified = false;
}

bool ImageEditScreen::RefuseWhileImagesBusy()
{
    if (!ImagesBusy())
        return false;
    Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
    return true;
}

bool ImageEditScreen::BeginEdit()
{
    if (RefuseWhileImagesBusy())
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

bool ImageEditScreen::LeaveByBackOrNext(QWidget* focus)
{
    if (focus == nullptr)
        return false;
    if (focus == dialog->BackButton())
        LeaveTo(BackScreen());
    else if (focus == dialog->NextButton())
        LeaveTo(NextScreen());
    else
        return false;
    return true;
}

} // namespace quillon
