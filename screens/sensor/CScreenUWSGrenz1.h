#pragma once

#include "ThresholdPage.h"

class QComboBox;
class QLineEdit;

// Screen 12: the sun and temperature thresholds of one threshold group of the sensor: the
// brightness threshold with its two delays, the sun's direction and height ranges, and the
// temperature threshold; with the sensor's brightness, sun position and temperature as it
// measures them.
namespace quillon {

class CScreenUWSGrenz1 : public ThresholdPage {
public:
    explicit CScreenUWSGrenz1(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButtonA(QWidget* focus) override;
    void OnEditChange(QWidget* focus) override;
    void OnComboSelChange(QWidget* focus) override;
    void SaveViewState() override { SaveColumnWidths({}); }
    void RestoreViewState() override { RestoreColumnWidths({}); }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowBlock(const SensorThresholdBlock& block) override;
    void StoreBlock(SensorThresholdBlock& block) override;
    void ShowReadings(const SensorReadings& readings) override;

    // The height combos offer the steps of the sensor's revision.
    void FillHeightCombos();
    void ShowRanges();

    CMyButton* brightnessBox = nullptr;
    CMyButton* sunBox = nullptr;
    CMyButton* temperatureBox = nullptr;
    QLineEdit* brightnessEdit = nullptr;
    QLineEdit* delay1Edit = nullptr;
    QLineEdit* delay2Edit = nullptr;
    QLineEdit* temperatureEdit = nullptr;
    QComboBox* azimuthWidthCombo = nullptr;
    QComboBox* directionCombo = nullptr;
    QComboBox* heightWidthCombo = nullptr;
    QComboBox* heightCentreCombo = nullptr;
    CMyStatic* brightnessLabel = nullptr;
    CMyStatic* delay1Label = nullptr;
    CMyStatic* delay2Label = nullptr;
    CMyStatic* temperatureLabel = nullptr;
    CMyStatic* azimuthWidthLabel = nullptr;
    CMyStatic* directionLabel = nullptr;
    CMyStatic* heightWidthLabel = nullptr;
    CMyStatic* heightCentreLabel = nullptr;
    CMyStatic* azimuthRange = nullptr;
    CMyStatic* heightRange = nullptr;
    CMyStatic* brightnessNow = nullptr;
    CMyStatic* sunNow = nullptr;
    CMyStatic* temperatureNow = nullptr;
    int brightnessFrame = -1;
    int sunFrame = -1;
    int temperatureFrame = -1;
};

} // namespace quillon
