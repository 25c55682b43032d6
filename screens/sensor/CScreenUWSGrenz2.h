#pragma once

#include "ThresholdPage.h"
#include "TwilightWeek.h"
#include "WeekButtons.h"
#include "WeekProgram.h"

#include <array>
#include <functional>

class QLineEdit;
class QTimeEdit;
class QTreeWidget;

// Screen 13: the twilight switching of one threshold group of the sensor, morning or evening: on
// or off, the weekly times (a day mode and, in mode 4, a day mask), the brightness threshold and,
// with "-USEUWSDAMMULTI", a factor; with the brightness as the sensor measures it.
namespace quillon {

class CMySliderCtrl;

class CScreenUWSGrenz2 : public ThresholdPage {
public:
    explicit CScreenUWSGrenz2(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButtonA(QWidget* focus) override;
    void OnEditChange(QWidget* focus) override;
    void OnDateTimeChange(const ControlNotice& notice, QWidget* focus) override;
    void OnHScroll(int code, int position, QWidget* scrollBar, QWidget* focus) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void SaveViewState() override;
    void RestoreViewState() override;

    [[nodiscard]] TwilightTime EditedTime() const { return time; }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowBlock(const SensorThresholdBlock& block) override;
    void StoreBlock(SensorThresholdBlock& block) override;
    void ShowReadings(const SensorReadings& readings) override;
    void OnPageRadio(QWidget* focus) override;

    [[nodiscard]] bool FactorShown() const;
    [[nodiscard]] int SelectedDay() const;
    void ShowDays();
    void ShowFactor();
    // Changes the week of the edited time of day and writes it into the image at once.
    void EditWeek(const std::function<void(WeekProgram& week)>& change);
    void StoreFactor(int position);

    TwilightTime time = TwilightTime::Morning;
    WeekProgram week{kTwilightWeek};

    std::array<CMyButton*, 2> timeRadios{};
    WeekButtons weekButtons;
    CMyButton* enableBox = nullptr;
    QTreeWidget* dayList = nullptr;
    QTimeEdit* timePicker = nullptr;
    QLineEdit* brightnessEdit = nullptr;
    CMySliderCtrl* factorSlider = nullptr;
    CMyStatic* timeLabel = nullptr;
    CMyStatic* brightnessLabel = nullptr;
    CMyStatic* factorLabel = nullptr;
    CMyStatic* brightnessNow = nullptr;
    int timesFrame = -1;
    int daysFrame = -1;
};

} // namespace quillon
