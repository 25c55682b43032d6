#pragma once

#include "PageScreen.h"

class QLineEdit;
class QTreeWidget;

// Screen 10: the names of the sensor's five threshold groups and of the receivers it knows. The
// user renames the selected row in the edit under the list; names go to "UWSName.cfg" when the
// page is left, and the names the page starts with are saved at once, so every group and
// receiver has one.
namespace quillon {

class CScreenUWSName : public PageScreen {
public:
    explicit CScreenUWSName(ScreenHost* host);

    void UpdateContents() override;
    void UpdateControls() override;
    void Layout() override;
    void CommitEdits() override;
    void OnButton(QWidget* focus) override;
    void OnEditChange(QWidget* focus) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void SaveViewState() override;
    void RestoreViewState() override;

    [[nodiscard]] bool Modified() const { return modified; }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void AddGroupRows();
    void AddReceiverRows();
    void ShowSelectedName();

    QTreeWidget* list = nullptr;
    QLineEdit* edit = nullptr;
    CMyStatic* listLabel = nullptr;
    CMyStatic* editLabel = nullptr;
    bool modified = false;
    bool filling = false;
};

} // namespace quillon
