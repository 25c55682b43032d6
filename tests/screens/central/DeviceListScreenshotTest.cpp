#include "DeviceListFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "DeviceCatalogue.h"
#include "FitText.h"
#include "Languages.h"
#include "Paths.h"
#include "TextEncoding.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

// The device list page on the sample configuration, drawn to QUILLON_APP_OUTPUT/screenshots/ in
// every language of the window for review, with every control shown ("-BOSS -USEINDAM") and a day
// row chosen; each picture also checks that no caption is cut. The shipped catalogue names the
// sample's devices, in the type names of the common texts.
namespace quillon {
namespace {

// The lines of the common texts' type names of the sample's blind actuator, dimmer, switching
// actuator and environment sensor.
constexpr int kSampleTypeLines[] = {1, 2, 3, 7};
constexpr int kTypeNameLines = 10;

class DeviceListScreenshotTest : public ::testing::TestWithParam<int>, public test::DeviceListFixture {};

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
    catalogueNamesTheRest = true;
    ASSERT_EQ(Memory().LoadHex(JoinPath(DataProgramFolder(), "samples\\Pellworth-Beispiel.hex"), nullptr), 0);
    OpenPage("-BOSS -USEINDAM", GetParam());
    ClickRow(DeviceList(), 1);
    ClickRow(DayList(), 2);
    ASSERT_TRUE(TimePicker()->isEnabled());

    Shoot(("screen05-devices" + test::LanguageSuffix(GetParam())).c_str());
    ASSERT_EQ(DeviceList()->topLevelItemCount(), 4);
    std::set<std::string> types;
    for (int r = 0; r < DeviceList()->topLevelItemCount(); ++r)
        types.insert(Cell(DeviceList(), r, 2));
    std::set<std::string> expected;
    for (const int line : kSampleTypeLines)
        expected.insert(Windows1252ToUtf8(dialog->CommonTexts().GetText(kTypeNamesObject, line)));
    EXPECT_EQ(types, expected) << "the type names of the catalogue in the language in use";
    // Any device type the catalogue names fits the type column, not only the sample's.
    const QFontMetrics metrics(DeviceList()->font());
    for (int line = 0; line < kTypeNameLines; ++line) {
        const QString type = FromCp1252(dialog->CommonTexts().GetText(kTypeNamesObject, line));
        EXPECT_FALSE(type.isEmpty()) << line;
        EXPECT_LE(metrics.horizontalAdvance(type) + 10, DeviceList()->columnWidth(2)) << type.toStdString();
    }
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

INSTANTIATE_TEST_SUITE_P(Languages, DeviceListScreenshotTest, test::AllLanguages(), test::LanguageName());

} // namespace
} // namespace quillon
