#pragma once

#include "DeviceSlots.h"
#include "GroupPage.h"

#include <vector>

class QTreeWidget;

// Screen 6: the members of each group and the group's name. The nine records are the page's
// copy until it is left; the member list shows the nine slots of the chosen group, the device
// list every device in use that is not a member, the name list the names a group can take.
namespace quillon {

class CMyStatic;
class GroupMembers;

class CScreenEinGru1 : public GroupPage {
public:
    explicit CScreenEinGru1(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnButtonC(QWidget* focus) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void SaveViewState() override;
    void RestoreViewState() override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowImage() override;
    void StoreEdits() override;

    // The current group: its radio, its name in the name list, its members and the other devices.
    void ShowGroup();
    void FillNames();
    void ShowMembers();
    // The first free member slot and the first other device.
    void SelectFirstRows();
    [[nodiscard]] GroupMembers Members();
    // The device of the device list's selected row, null when none.
    [[nodiscard]] const DeviceSlot* SelectedDevice() const;
    void OnAdd();
    void OnRemove();
    void OnClear();
    // The name list's row becomes the group's name.
    void ChooseName(int row);
    [[nodiscard]] int NameRowOfCurrentGroup() const;

    std::vector<DeviceSlot> devices;

    CMyButton* addButton = nullptr;
    CMyButton* removeButton = nullptr;
    CMyButton* clearButton = nullptr;
    QTreeWidget* memberList = nullptr;
    QTreeWidget* deviceList = nullptr;
    QTreeWidget* nameList = nullptr;
    CMyStatic* memberCaption = nullptr;
    CMyStatic* deviceCaption = nullptr;
    CMyStatic* nameCaption = nullptr;
};

} // namespace quillon
