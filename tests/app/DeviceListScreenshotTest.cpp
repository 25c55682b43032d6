#include "DeviceListFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "FitText.h"
#include "Paths.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The device list page on the sample configuration, drawn to QUILLON_APP_OUTPUT/screenshots/ in
// German and English for review, with every control shown ("-BOSS -USEINDAM") and a day row
// chosen; each picture also checks that no caption is cut. The type names are those the common
// texts give the sample's devices.
namespace quillon {
namespace {

struct Shot {
    int language;
    const char* name;
    std::map<uint32_t, std::string> types;
};

class DeviceListScreenshotTest : public ::testing::TestWithParam<Shot>, public test::DeviceListFixture {};

// A check box or radio draws inside its face (2 pixels in) and margins (2 more), its text right of
// its glyph (the button's own bitmap where it has one) with a gap of 4; a caption that needs more
// room than is left is wrapped, and only its first line shows.
void ExpectCaptionFits(CMyButton* button)
{
    const bool bitmap = (button->GetStyle() & kButtonDrawBitmaps) && button->Images().IsLoaded(0);
    const int glyph = bitmap ? button->Images().FrameSize(0).width() : button->IsRadio() ? 12 : 15;
    QString fitted = button->text();
    QSize size;
    ASSERT_GE(FitText(button->font(), fitted, size, button->width() - 2 * 4 - glyph - 4, kFitStandard), 0);
    EXPECT_FALSE(fitted.contains(QLatin1Char('\n'))) << button->text().toStdString();
    EXPECT_LE(size.height(), button->height()) << button->text().toStdString();
}

void ExpectTextFits(const CMyStatic* line)
{
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->Text()), line->width()) << line->Text().toStdString();
}

void ExpectEntriesFit(const QComboBox* combo)
{
    // The closed combo shows the chosen entry beside its arrow.
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_LE(QFontMetrics(combo->font()).horizontalAdvance(combo->itemText(i)) + 30, combo->width())
            << combo->itemText(i).toStdString();
}

void ExpectCellsFit(const QTreeWidget* list)
{
    const QFontMetrics metrics(list->font());
    for (int c = 0; c < list->columnCount(); ++c) {
        int widest = metrics.horizontalAdvance(list->headerItem()->text(c));
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(list->topLevelItem(r)->text(c)));
        EXPECT_LE(widest + 10, list->columnWidth(c)) << list->headerItem()->text(c).toStdString();
    }
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        total += list->columnWidth(c);
    EXPECT_LE(total, list->viewport()->width()) << "no sideways scrolling";
}

void ExpectRowsVisible(const QTreeWidget* list, int rows)
{
    EXPECT_LE(list->visualItemRect(list->topLevelItem(rows - 1)).bottom(), list->viewport()->height());
}

TEST_P(DeviceListScreenshotTest, AllControlsOnTheSampleWithADayRowChosen)
{
    typeNames = GetParam().types;
    ASSERT_EQ(Memory().LoadHex(JoinPath(DataProgramFolder(), "samples\\Pellworth-Beispiel.hex"), nullptr), 0);
    OpenPage("-BOSS -USEINDAM", GetParam().language);
    ClickRow(DeviceList(), 1);
    ClickRow(DayList(), 2);
    ASSERT_TRUE(TimePicker()->isEnabled());

    Shoot(GetParam().name);
    EXPECT_EQ(DeviceList()->topLevelItemCount(), 4);
    EXPECT_FALSE(Cell(DeviceList(), 0, 2).empty()) << "the type names of the catalogue";
    for (int k = 0; k < 2; ++k)
        ExpectCaptionFits(BlockRadio(k == 0 ? TimeBlockKind::B : TimeBlockKind::A));
    for (int mode = 1; mode <= 4; ++mode)
        ExpectCaptionFits(ModeRadio(mode));
    for (int r = 0; r < kDayRows; ++r)
        ExpectCaptionFits(DayButton(r));
    ExpectCaptionFits(OptionBox());
    for (int k = 0; k < 2; ++k)
        ExpectTextFits(Notice(k));
    ExpectTextFits(BlockLabel());
    ExpectEntriesFit(ActionCombo());
    ExpectEntriesFit(OptionCombo());
    ExpectCellsFit(DeviceList());
    ExpectCellsFit(DayList());
    ExpectRowsVisible(DayList(), kDayRows);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DeviceListScreenshotTest,
    ::testing::Values(Shot{0, "screen05-devices",
                           {{0x411A0100, "Jalousie"},
                            {0x431A0200, "Dimmer"},
                            {0x451A0300, "Schaltaktor"},
                            {0x690A1B00, "Umweltsensor"}}},
                      Shot{1, "screen05-devices-en",
                           {{0x411A0100, "Blind"},
                            {0x431A0200, "Dimmer"},
                            {0x451A0300, "Switching actuator"},
                            {0x690A1B00, "Environment sensor"}}}),
    [](const ::testing::TestParamInfo<Shot>& info) { return info.param.language == 0 ? "German" : "English"; });

} // namespace
} // namespace quillon
