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
    // Stores what was edited, then goes to the screen (the back and next buttons).
    void LeaveTo(int number);

    // While one lives the page sets its own controls (showing the image, refilling a list): the
    // changes those controls report are not the user's, and the page ignores them.
    class OwnChange {
    public:
        explicit OwnChange(ImageEditScreen& page) : page_(page) { ++page_.ownChanges; }
        ~OwnChange() { --page_.ownChanges; }
        OwnChange(const OwnChange&) = delete;
        OwnChange& operator=(const OwnChange&) = delete;

    private:
        ImageEditScreen& page_;
    };
    [[nodiscard]] bool InOwnChange() const { return ownChanges > 0; }
    // The back and next buttons leave through LeaveTo; false for any other control.
    [[nodiscard]] bool LeaveByBackOrNext(QWidget* focus);

private:
    bool modified = false;
    int ownChanges = 0;
};

} // namespace quillon
