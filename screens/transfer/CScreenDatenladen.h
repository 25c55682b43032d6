#pragma once

#include "TransferScreen.h"

// Screen 1, the first of the central-unit area: a configuration comes into the program by reading
// the connected central, from an Intel-HEX file, or (for the factory) from the template.
namespace quillon {

class CScreenDatenladen : public TransferScreen {
public:
    explicit CScreenDatenladen(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnOwnJobEnd(uint32_t message, uint32_t kind) override;
    void UpdateContents() override;
    void OnButton(QWidget* focus) override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void OnTemplateButton();
    void OnFileButton();
    void OnReadButton();

    CMyButton* templateButton = nullptr;
    CMyButton* fileButton = nullptr;
    CMyButton* readButton = nullptr;
    CMyStatic* statusLine = nullptr;
    CMyStatic* resultLine = nullptr;
};

} // namespace quillon
