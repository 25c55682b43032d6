#pragma once

#include "ImageEditScreen.h"

#include <array>

class QTreeWidget;

// Screen 11: which threshold group of the sensor switches each of its receivers. The user picks a
// receiver in the list and one of six radios (groups A..E or none); the choices reach the sensor
// image when the page is left.
namespace quillon {

class CScreenUWSGruppe : public ImageEditScreen {
public:
    explicit CScreenUWSGruppe(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnButtonC(QWidget* focus) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListColumnClick(const ControlNotice& notice, QTreeWidget* list) override;
    void SaveViewState() override;
    void RestoreViewState() override;

    // Radio k = 0..4: groups A..E; radio 5: in no group.
    static constexpr int kRadios = 6;
    [[nodiscard]] CMyButton* Radio(int k) const { return radios[static_cast<std::size_t>(k)]; }
    [[nodiscard]] QTreeWidget* List() const { return list; }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowImage() override;
    void StoreEdits() override;

    // The group number in column 0 of the row; -1 for none or one that is no group 0..5.
    [[nodiscard]] int GroupOfRow(int row) const;
    // The selected receiver may be given a group: not the sensor itself, not a type-0x6F device.
    [[nodiscard]] bool SelectedRowMovable() const;
    void ShowGroupOfSelectedRow();
    void SortBy(int column, int& ascending);

    std::array<CMyButton*, kRadios> radios{};
    QTreeWidget* list = nullptr;
    CMyStatic* hint = nullptr;
    int sortAscending = 1;
};

} // namespace quillon
