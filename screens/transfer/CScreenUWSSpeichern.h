#pragma once

#include "TransferScreen.h"

// Screen 17, the last of the sensor area: the sensor image goes to the sensor by radio or into a
// sensor file.
namespace quillon {

class CScreenUWSSpeichern : public TransferScreen {
public:
    explicit CScreenUWSSpeichern(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnOwnJobEnd(uint32_t message, uint32_t kind) override;
    void UpdateContents() override;
    void OnButton(QWidget* focus) override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void OnFileButton();
    void OnWriteButton();

    CMyButton* fileButton = nullptr;
    CMyButton* writeButton = nullptr;
    CMyStatic* statusLine = nullptr;
    CMyStatic* sensorLine = nullptr;
    CMyStatic* resultLine = nullptr;
};

} // namespace quillon
