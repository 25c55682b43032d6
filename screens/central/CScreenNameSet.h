#pragma once

#include "GroupEntry.h"
#include "ImageEditScreen.h"

class QTreeWidget;
class QTreeWidgetItem;

// Screen 4: gives each group and each device one of the name texts. The tree lists the groups with
// their members and all devices; choosing a name in the list gives it to the chosen tree item.
namespace quillon {

class CScreenNameSet : public ImageEditScreen {
public:
    explicit CScreenNameSet(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnTreeClick(const ControlNotice& notice, QTreeWidget* tree) override;
    void OnTreeDoubleClick(const ControlNotice& notice, QTreeWidget* tree) override;
    void OnTreeSelChanged(const ControlNotice& notice, QTreeWidget* tree) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void SaveViewState() override;
    void RestoreViewState() override;

    // Tree items: groups 0..8, devices 9 + word index, the root of all devices none of these.
    static constexpr int kFirstDeviceItem = 9;
    static constexpr int kAllDevicesItem = -1;
    [[nodiscard]] static int ItemId(const QTreeWidgetItem* item);

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void ShowImage() override;
    void StoreEdits() override;

    void FillTree();
    void FillNames();
    // Every tree item named anew from the copies and the image.
    void RelabelTree();
    [[nodiscard]] std::string Label(int id) const;
    // The name list marks the name of the chosen tree item; its first row names the item's default.
    void ShowNameOf(const QTreeWidgetItem* item);
    void OnTreeChoice();
    // The chosen name to the chosen item, written at once.
    void Assign();
    [[nodiscard]] bool ReadWord(int index, uint32_t& word) const;

    GroupEntries groups{};
    QTreeWidget* tree = nullptr;
    QTreeWidget* nameList = nullptr;
    CMyStatic* treeCaption = nullptr;
    CMyStatic* listCaption = nullptr;
};

} // namespace quillon
