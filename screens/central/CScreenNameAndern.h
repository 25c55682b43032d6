#pragma once

#include "ImageEditScreen.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// Screen 3: the name texts of the central's display language. The user picks a name in the list
// and types it anew in the edit; the list keeps the names until the page is left, then all are
// stored.
namespace quillon {

class CScreenNameAndern : public ImageEditScreen {
public:
    explicit CScreenNameAndern(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnEditChange(QWidget* focus) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanging(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void SaveViewState() override;
    void RestoreViewState() override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void ShowImage() override;
    void StoreEdits() override;

    // The edit shows the name of the selected row.
    void ShowSelectedName();

    QLineEdit* nameEdit = nullptr;
    QTreeWidget* nameList = nullptr;
    CMyStatic* instructionLine = nullptr;
    CMyStatic* editLabel = nullptr;
};

} // namespace quillon
