/*
 * Offers group radios and six test radios; pressing start or stop sends one telegram for the
 * checked test, built from a template line of the page description and the host's current
 * threshold group. A fixed table gives each test's start and stop line, and a missing stop line
 * keeps the stop button disabled. The group radios only mirror and set the host's current
 * threshold group, and a choice among them posts a state change rather than sending anything.
 * Telegrams go out through AskLink, and the callback given for their answers does nothing.
 */
#include "CScreenUWSTest.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CentralExchanges.h"
#include "DisplayText.h"
#include "ScreenHost.h"
#include "Telegrams.h"

namespace quillon {

namespace {

// Objects of the description.
constexpr int kGroupRadios = 0;  // default captions 0..4 and the tooltip
constexpr int kFirstTest = 1;    // tests 1..6: objects 1..6, caption text 0
constexpr int kExplanation = 7;
constexpr int kStartButton = 8;
constexpr int kStopButton = 9;
constexpr int kTemplates = 10;

// Marks an edge with no template; TemplateLine turns it into an empty optional.
constexpr int kNoTemplate = -1;
// Template lines of tests 1..6 for start and stop.
constexpr std::array<std::array<int, 2>, CScreenUWSTest::kTests> kTemplateLines{
    {{0, kNoTemplate}, {1, 2}, {3, kNoTemplate}, {4, kNoTemplate}, {5, 6}, {7, 8}}};

// Topic passed to AskLink with every test telegram.
constexpr uint32_t kTopicTest = 70;

// Layout.
constexpr int kGroupLeft = 50;
constexpr int kTop = 150;
constexpr int kGroupWidth = 150;
constexpr int kGroupHeight = 40;
constexpr int kGroupGap = 6;
constexpr int kTestLeft = 220;
constexpr int kRight = 750;
constexpr int kTestHeight = 24; // room for the descenders of the radio texts
constexpr int kTestGap = 4;
constexpr int kExplanationHeight = 90;
constexpr int kButtonSize = 80;

} // namespace

CScreenUWSTest::CScreenUWSTest(ScreenHost* host) : PageScreen(host, 18) {}

std::vector<QWidget*> CScreenUWSTest::ClaimScreenControls()
{
    // The group radios share object 0, each using its own index for the caption.
    for (int k = 0; k < kThresholdGroupCount; ++k)
        groups.radios[static_cast<std::size_t>(k)] = ClaimRadio(kGroupRadios, k);
    for (int k = 0; k < kTests; ++k)
        tests[static_cast<std::size_t>(k)] = ClaimRadio(kFirstTest + k);
    startButton = ClaimButton(kStartButton);
    stopButton = ClaimButton(kStopButton);
    explanation = ClaimLine();
    std::vector<QWidget*> stops(groups.radios.begin(), groups.radios.end());
    stops.insert(stops.end(), tests.begin(), tests.end());
    stops.insert(stops.end(), {startButton, stopButton});
    return stops;
}

void CScreenUWSTest::FillTexts()
{
    static_cast<void>(groups.Link());
    for (CMyButton* radio : groups.radios)
        radio->setToolTip(FromCp1252(description.GetTooltip(kGroupRadios)));
    for (int k = 0; k < kTests; ++k) {
        CMyButton* radio = tests[static_cast<std::size_t>(k)];
        radio->setToolTip(FromCp1252(description.GetTooltip(kFirstTest + k)));
        // Each test radio after the first is linked to test 0's radio.
        if (k > 0)
            static_cast<void>(tests[0]->LinkRadio(radio));
    }
    SetLine(explanation, Text(kExplanation, 0));
    // Several lines, from the top of its box.
    explanation->SetFormat(kDefaultStaticFormat & ~kStaticCentreVertically);
    startButton->setText(FromCp1252(Text(kStartButton, 0)));
    stopButton->setText(FromCp1252(Text(kStopButton, 0)));
}

void CScreenUWSTest::UpdateContents()
{
    const int current = services->CurrentThresholdGroup();
    // Without a sensor code only the radio of the host's current group is checked; otherwise
    // groups.Show fills the radios for the sensor code.
    if (Context().sensorCode.empty()) {
        for (int k = 0; k < kThresholdGroupCount; ++k)
            groups.radios[static_cast<std::size_t>(k)]->SetCheck(k == current);
        return;
    }
    groups.Show(*services, Context().sensorCode, current);
}

std::optional<int> CScreenUWSTest::CheckedTest() const
{
    // The first checked radio in order wins.
    for (int k = 0; k < kTests; ++k)
        if (tests[static_cast<std::size_t>(k)]->IsChecked())
            return k;
    return std::nullopt;
}

std::optional<int> CScreenUWSTest::TemplateLine(int test, TestEdge edge)
{
    // An out-of-range test gives none instead of indexing past the table.
    if (test < 0 || test >= kTests)
        return std::nullopt;
    const int line = kTemplateLines[static_cast<std::size_t>(test)][edge == TestEdge::Start ? 0 : 1];
    return line == kNoTemplate ? std::nullopt : std::optional<int>(line);
}

void CScreenUWSTest::Send(TestEdge edge)
{
    const std::optional<int> test = CheckedTest();
    if (!test)
        return;
    const std::optional<int> line = TemplateLine(*test, edge);
    if (!line)
        return;
    const std::optional<TelegramRequest> request =
        SensorTestTelegram(Text(kTemplates, *line), services->CurrentThresholdGroup());
    // A template that yields no request ends quietly; RefuseWhileBusy is asked only once there is
    // a request to send.
    if (!request || RefuseWhileBusy())
        return;
    AskLink(kTopicTest, TelegramWork(*request), [](const LinkAnswer&) {});
}

void CScreenUWSTest::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton()) {
        GoToScreen(BackScreen());
    } else if (focus == startButton || focus == stopButton) {
        Send(focus == startButton ? TestEdge::Start : TestEdge::Stop);
    }
}

void CScreenUWSTest::OnButtonC(QWidget* focus)
{
    // Only a click on a group radio changes the current group; any other C button still posts a
    // state change.
    if (const int group = groups.IndexOf(focus); group >= 0)
        services->SetCurrentThresholdGroup(group);
    PostStateChanged();
}

void CScreenUWSTest::UpdateControls()
{
    for (CMyButton* radio : groups.radios) {
        Enable(radio, true);
        Show(radio, true);
    }
    for (CMyButton* radio : tests) {
        Enable(radio, true);
        Show(radio, true);
    }
    Enable(explanation, true);
    Show(explanation, true);
    const std::optional<int> test = CheckedTest();
    const bool free = !Busy();
    // Start needs a checked test and no busy link; stop also needs a stop template, so tests 0, 2
    // and 3 never enable it.
    Enable(startButton, free && test.has_value());
    Enable(stopButton, free && test.has_value() && TemplateLine(*test, TestEdge::Stop).has_value());
    Show(startButton, true);
    Show(stopButton, true);
    Enable(dialog->BackButton(), free);
    Show(dialog->BackButton(), true);
    // This page has no next button; back works only while idle.
    Show(dialog->NextButton(), false);
    EnableTabs(free);
}

void CScreenUWSTest::Layout()
{
    groups.Place(kGroupLeft, kTop, kGroupWidth, kGroupHeight, kGroupGap);
    int y = kTop;
    for (CMyButton* radio : tests) {
        radio->setGeometry(kTestLeft, y, kRight - kTestLeft, kTestHeight);
        // Example: six rows of 24 with gaps of 4 put the tests at y 150, 178, up to 290 and leave
        // y 318 for the explanation, which ends at 408.
        y += kTestHeight + kTestGap;
    }
    explanation->setGeometry(kTestLeft, y, kRight - kTestLeft, kExplanationHeight);
    // The buttons sit side by side below the explanation box.
    startButton->setGeometry(315, 420, kButtonSize, kButtonSize);
    stopButton->setGeometry(405, 420, kButtonSize, kButtonSize);
}

} // namespace quillon
