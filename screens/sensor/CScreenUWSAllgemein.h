#pragma once

#include "ImageEditScreen.h"
#include "StatusPoll.h"

class QLineEdit;

// Screen 15: the sensor's general settings: whether its thresholds are active, its version and
// clock (read, and set to the PC's time), the central unit's location, and with "-BOSS" and
// "-EXPERT" a few settings for service. The clock is asked for every 30 s.
namespace quillon {

class CMySliderCtrl;

class CScreenUWSAllgemein : public ImageEditScreen {
public:
    explicit CScreenUWSAllgemein(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnButtonA(QWidget* focus) override;
    void OnEditChange(QWidget* focus) override;
    void OnHScroll(int code, int position, QWidget* scrollBar, QWidget* focus) override;
    void OnTimer(int timerId) override;
    void OnFrame(const LinkPacket* frame) override;
    void SaveViewState() override { SaveColumnWidths({}); }
    void RestoreViewState() override { RestoreColumnWidths({}); }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowImage() override;
    void StoreEdits() override;

    [[nodiscard]] bool HasSensor() const { return !Context().sensorCode.empty(); }
    void ShowLocation();
    void ShowSliderTexts();
    // An edit of the user's that goes into the image at once.
    void StoreNow();
    void SetTheClock();

    CMyButton* activeBox = nullptr;
    CMyButton* serviceBox = nullptr;
    CMyButton* expertBox = nullptr;
    CMyButton* readButton = nullptr;
    CMyButton* clockButton = nullptr;
    QLineEdit* serviceEdit = nullptr;
    std::array<CMyStatic*, 11> lines{};
    std::array<CMySliderCtrl*, 2> sliders{};
    // Only what the user moved is stored: a hidden or untouched slider leaves its byte alone.
    std::array<bool, 2> sliderMoved{};
    StatusPoll poll;
};

} // namespace quillon
