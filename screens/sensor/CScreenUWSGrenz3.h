#pragma once

#include "ThresholdPage.h"

class QLineEdit;

// Screen 14: the wind and rain conditions of one threshold group of the sensor, with the wind and
// rain as the sensor measures them.
namespace quillon {

class CScreenUWSGrenz3 : public ThresholdPage {
public:
    explicit CScreenUWSGrenz3(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButtonA(QWidget* focus) override;
    void OnEditChange(QWidget* focus) override;
    void SaveViewState() override { SaveColumnWidths({}); }
    void RestoreViewState() override { RestoreColumnWidths({}); }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowBlock(const SensorThresholdBlock& block) override;
    void StoreBlock(SensorThresholdBlock& block) override;
    void ShowReadings(const SensorReadings& readings) override;

    CMyButton* windBox = nullptr;
    CMyButton* rainBox = nullptr;
    QLineEdit* windEdit = nullptr;
    CMyStatic* windLabel = nullptr;
    CMyStatic* windNow = nullptr;
    CMyStatic* rainNow = nullptr;
    int windFrame = -1;
    int rainFrame = -1;
};

} // namespace quillon
