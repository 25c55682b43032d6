/*
 * Keeps a page's unstored edits from being overwritten and holds them back while a job owns the
 * images: the modified flag, set by BeginEdit and cleared only after StoreEdits, blocks refreshing
 * and leaving.
 */
#include "ImageEditScreen.h"

#include "ScreenHost.h"

namespace quillon {

void ImageEditScreen::UpdateContents()
{
    if (modified || ImagesBusy())
        return;
    // Holding OwnChange across ShowImage lets pages tell the change reports of this refill apart
    // from the user's through InOwnChange.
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
    // modified stays true when CommitEdits stored nothing because a job holds the images, so the
    // page stays where it is.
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
