#pragma once

#include "PageScreen.h"
#include "ThresholdGroupRadios.h"

#include <array>
#include <optional>

// Screen 18: makes the sensor carry out one of six tests for a threshold group. Each press of
// start or stop sends one telegram, taken from the templates of the page's description, so the
// tests are data. The page reads and writes no image.
namespace quillon {

class CScreenUWSTest : public PageScreen {
public:
    explicit CScreenUWSTest(ScreenHost* host);

    void UpdateContents() override;
    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnButtonC(QWidget* focus) override;
    void SaveViewState() override { SaveColumnWidths({}); }
    void RestoreViewState() override { RestoreColumnWidths({}); }

    static constexpr int kTests = 6;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    // The checked test 0..5, none when no test radio is checked.
    [[nodiscard]] std::optional<int> CheckedTest() const;
    // The template line of the test for the start or the stop button; none when it has none.
    // Each test has a telegram that starts it and one that stops it.
    enum class TestEdge { Start, Stop };
    [[nodiscard]] static std::optional<int> TemplateLine(int test, TestEdge edge);
    void Send(TestEdge edge);

    ThresholdGroupRadios groups;
    std::array<CMyButton*, kTests> tests{};
    CMyButton* startButton = nullptr;
    CMyButton* stopButton = nullptr;
    CMyStatic* explanation = nullptr;
};

} // namespace quillon
