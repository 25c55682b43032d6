/*
 * Handles the column of group radio buttons on group pages: claiming and linking them inside a
 * frame, labelling them from memory, checking one, placing them evenly in the frame and showing
 * them. Claiming must come first, because the other steps use the radios and the frame.
 */
#include "GroupPage.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "ScreenHost.h"

#include <QRect>

namespace quillon {
namespace {

constexpr int kFrameLeft = 20;
constexpr int kFrameWidth = 170;
constexpr int kRadioHeight = 22;

} // namespace

std::vector<QWidget*> GroupPage::ClaimGroupRadios(int frameObject)
{
    std::vector<QWidget*> stops;
    // Their texts are the groups' labels, set with the image.
    for (CMyButton*& radio : groupRadios) {
        radio = ClaimRadio(frameObject, 1);
        stops.push_back(radio);
    }
    CMyButton* first = groupRadios[0];
    // Each radio except the first is linked to the first one.
    for (CMyButton* radio : groupRadios)
        if (first != nullptr && radio != nullptr && radio != first)
            static_cast<void>(first->LinkRadio(radio));
    groupFrame = AddFrame(frameObject);
    return stops;
}

void GroupPage::ShowGroupRadios()
{
    for (int g = 0; g < kGroups; ++g) {
        CMyButton* radio = groupRadios[static_cast<std::size_t>(g)];
        if (radio == nullptr)
            continue;
        // The label is built from the group's name number and its index g.
        const std::string label = GroupLabel(Memory(), groups[static_cast<std::size_t>(g)].nameNumber(), g);
        radio->setText(FromCp1252(label));
    }
    CheckGroupRadio(currentGroup);
}

int GroupPage::GroupOfRadio(const QWidget* control) const
{
    // Gives -1 for a null control or one that is not a group radio.
    for (int g = 0; g < kGroups; ++g)
        if (control != nullptr && groupRadios[static_cast<std::size_t>(g)] == control)
            return g;
    return -1;
}

void GroupPage::CheckGroupRadio(int group)
{
    // A group outside the range leaves every radio unchecked.
    for (int g = 0; g < kGroups; ++g)
        if (CMyButton* radio = groupRadios[static_cast<std::size_t>(g)])
            radio->SetCheck(g == group);
}

void GroupPage::PlaceGroupRadios()
{
    GroupFrame& frame = Frame(groupFrame);
    frame.SetRectangle(QRect(kFrameLeft, kPageTop, kFrameWidth, kPageBottom - kPageTop));
    const QRect inner = frame.GetInnerRectangle();
    // Spreads the radios so the first sits at the inner top and the last ends at the inner bottom.
    // This needs at least two groups.
    const int step = (inner.height() - kRadioHeight) / (kGroups - 1);
    for (int g = 0; g < kGroups; ++g)
        if (CMyButton* radio = groupRadios[static_cast<std::size_t>(g)])
            radio->setGeometry(inner.left(), inner.top() + g * step, inner.width(), kRadioHeight);
}

void GroupPage::ShowCommonControls()
{
    const bool idle = !Busy();
    // Back and Next stay visible but work only while no request is running. The radios are shown,
    // and their enabling is left to the page.
    for (QWidget* button : {dialog->BackButton(), dialog->NextButton()}) {
        Show(button, true);
        Enable(button, idle);
    }
    EnableTabs(idle);
    for (CMyButton* radio : groupRadios)
        Show(radio, true);
}

} // namespace quillon
