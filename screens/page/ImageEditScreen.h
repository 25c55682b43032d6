#pragma once

#include "PageScreen.h"

// A page that edits the memory images: it shows the image in its controls, keeps the user's
// changes in its own copy and stores them when it is left by back, next or a tab. While a job
// that reads or writes the images runs (jobs swap the read and current images), the image is
// neither shown anew nor changed: edits are refused and the user is told why.
namespace quillon {

class ImageEditScreen : public PageScreen {
public:
    // Shows the image, unless the user's edits are not stored yet or a job holds the images.
    void UpdateContents() final;
    // Stores the edits when there are any; kept (and the user told) while a job holds the images.
    void CommitEdits() final;

    [[nodiscard]] bool Modified() const { return modified; }

protected:
    using PageScreen::PageScreen;

    // The image into the page's controls and copies.
    virtual void ShowImage() = 0;
    // The page's copies into the image.
    virtual void StoreEdits() = 0;

    // Before an edit changes the page's copy: false, after the box that says why, while a job
    // holds the images; otherwise the edit may go ahead and the page counts as modified.
    [[nodiscard]] bool BeginEdit();
    // While a job holds the images: true, after the box that says why. For a change of what the
    // page shows that would drop the page's copy or load another part of the image.
    [[nodiscard]] bool RefuseWhileImagesBusy();
    // Stores what was edited, then goes to the screen (the back and next buttons).
    void LeaveTo(int number);
    // The back and next buttons leave through LeaveTo; false for any other control.
    [[nodiscard]] bool LeaveByBackOrNext(QWidget* focus);
    // Whether a job that reads or writes the images runs.
    [[nodiscard]] bool ImagesBusy() const;

private:
    bool modified = false;
};

} // namespace quillon
