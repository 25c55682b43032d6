#pragma once

#include "TransferScreen.h"

// Screen 9, the first of the sensor area: finds the sensors the central knows, lets the user pick
// one, and fills the sensor image from the sensor by radio or from a sensor file.
namespace quillon {

class CScreenUWSLaden : public TransferScreen {
public:
    explicit CScreenUWSLaden(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnOwnJobEnd(uint32_t message, uint32_t kind) override;
    void UpdateContents() override;
    void OnButton(QWidget* focus) override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    enum class Chooser { NotAllowed, Allowed };
    // Selects the sensor whose code the link context carries; with several candidates the user
    // may choose when the chooser is allowed.
    void ChooseSensor(Chooser chooser);
    void OnReadButton();
    void OnReloadButton();
    void OnFileButton();
    void OnSensorReadButton();

    CMyButton* readButton = nullptr;
    CMyButton* reloadButton = nullptr;
    CMyButton* fileButton = nullptr;
    CMyButton* sensorReadButton = nullptr;
    CMyButton* leaveButton = nullptr;
    CMyStatic* statusLine = nullptr;
    CMyStatic* sensorLine = nullptr;
    CMyStatic* resultLine = nullptr;
};

} // namespace quillon
