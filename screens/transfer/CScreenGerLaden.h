#pragma once

#include "TransferScreen.h"

// Screen 19, the first of the devices area: the device screens need the central's current device
// list, so the area opens only after a fresh read of the connected central.
namespace quillon {

class CScreenGerLaden : public TransferScreen {
public:
    explicit CScreenGerLaden(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnOwnJobEnd(uint32_t message, uint32_t kind) override;
    void UpdateContents() override;
    void OnButton(QWidget* focus) override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void OnReadButton();

    CMyButton* readButton = nullptr;
    CMyStatic* statusLine = nullptr;
    CMyStatic* resultLine = nullptr;
    CMyStatic* thirdLine = nullptr;
};

} // namespace quillon
