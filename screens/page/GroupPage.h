#pragma once

#include "GroupEntry.h"
#include "ImageEditScreen.h"

#include <array>
#include <vector>

// What the two group pages share: the nine group records as the page's copy, the current group,
// and the column of nine group radios labelled with the groups' names.
namespace quillon {

class CMyButton;

class GroupPage : public ImageEditScreen {
protected:
    using ImageEditScreen::ImageEditScreen;

    // The nine radios in one radio group, framed and captioned by text 0 of the object; they go
    // first in the tab order.
    [[nodiscard]] std::vector<QWidget*> ClaimGroupRadios(int frameObject);
    // Each radio shows its group's label; the current group's radio is checked.
    void ShowGroupRadios();
    // The group of a radio, -1 for any other control.
    [[nodiscard]] int GroupOfRadio(const QWidget* control) const;
    void CheckGroupRadio(int group);
    // The column of radios at the left of the page; the rest of the page starts at kPageLeft.
    void PlaceGroupRadios();
    // The group radios, back, next and the tabs shown; back, next and the tabs usable while
    // nothing else holds the page.
    void ShowCommonControls();

    [[nodiscard]] GroupEntry& CurrentEntry() { return groups[static_cast<std::size_t>(currentGroup)]; }
    [[nodiscard]] const GroupEntry& CurrentEntry() const { return groups[static_cast<std::size_t>(currentGroup)]; }

    static constexpr int kPageLeft = 205;
    static constexpr int kPageRight = 780;
    static constexpr int kPageTop = 80;
    static constexpr int kPageBottom = 500;

    GroupEntries groups;
    int currentGroup = 0;
    std::array<CMyButton*, kGroups> groupRadios{};

private:
    int groupFrame = -1;
};

} // namespace quillon
