#pragma once

#include "CentralSettings.h"
#include "ImageEditScreen.h"

class QComboBox;
class QTimeEdit;

// Screen 2: the central unit's own settings in the current image: its display language, its
// location (country and city), a three-way choice, two levels, the options A to F and a time of
// day. Nothing is sent to the central; the settings reach it when the image is written.
namespace quillon {

class CScreenEinZentrale : public ImageEditScreen {
public:
    explicit CScreenEinZentrale(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnButtonA(QWidget* focus) override;
    void OnComboSelChange(QWidget* focus) override;
    void OnDateTimeChange(const ControlNotice& notice, QWidget* focus) override;
    // No list: the column-width file stays empty.
    void SaveViewState() override { SaveColumnWidths({}); }
    void RestoreViewState() override { RestoreColumnWidths({}); }

    // The page's copy of the settings, as the controls show it.
    [[nodiscard]] const CentralSettings& Settings() const { return settings; }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowImage() override;
    void StoreEdits() override;

    // The copy into the controls, without counting as an edit.
    void ShowSettings();
    // The languages the image names, and the cities of the chosen country named in the chosen language.
    void FillLanguages();
    void FillCities();
    // The language whose names the city list shows: the chosen one, or the first when the image
    // has no texts for it.
    [[nodiscard]] int CityLanguage() const;
    [[nodiscard]] int Country() const;
    // The check box of an option; null for another control.
    [[nodiscard]] CMyButton* CheckBoxOf(CentralOption option) const;

    CentralSettings settings;
    int languagesNamed = 0;

    CMyButton* checkA = nullptr;
    CMyButton* checkB = nullptr;
    CMyButton* checkC = nullptr;
    CMyButton* checkD = nullptr;
    CMyButton* checkE = nullptr;
    CMyButton* checkF = nullptr;
    QComboBox* countryCombo = nullptr;
    QComboBox* cityCombo = nullptr;
    QComboBox* choiceCombo = nullptr;
    QComboBox* level1Combo = nullptr;
    QComboBox* level2Combo = nullptr;
    QComboBox* languageCombo = nullptr;
    CMyStatic* timeLabel = nullptr;
    CMyStatic* timeUnitLabel = nullptr;
    CMyStatic* countryLabel = nullptr;
    CMyStatic* cityLabel = nullptr;
    CMyStatic* choiceLabel = nullptr;
    CMyStatic* level1Label = nullptr;
    CMyStatic* level2Label = nullptr;
    CMyStatic* languageLabel = nullptr;
    QTimeEdit* timePicker = nullptr;
    int timeFrame = -1;
    int locationFrame = -1;
    int displayFrame = -1;
};

} // namespace quillon
