#include "SensorGroupsFixture.h"

#include "CMyButton.h"
#include "CScreenUWSGruppe.h"
#include "FitText.h"
#include "Languages.h"

#include <QFontMetrics>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The sensor's group page (11) and overview (16) on the sample sensor with two named groups, drawn
// to QUILLON_APP_OUTPUT/screenshots/ for review in every language of the window; each picture also checks
// that no caption or cell is cut.
namespace quillon {
namespace {

class SensorGroupsScreenshotTest : public test::SensorGroupsFixture, public ::testing::WithParamInterface<int> {
protected:
    void Enter(int screen)
    {
        EnterWithSample(GetParam());
        if (::testing::Test::HasFatalFailure())
            return;
        NameGroup(0, "Dachfirst");
        NameGroup(2, "Wintergarten");
        ASSERT_TRUE(GoTo(screen));
    }
    void Shoot(const char* stem) { TransferFixture::Shoot((stem + test::LanguageSuffix(GetParam())).c_str()); }
};

// A radio draws its glyph (12 pixels), a gap of 4 and its text inside margins of 4 on each side.
void ExpectCaptionFits(CMyButton* radio)
{
    QString fitted = radio->text();
    QSize size;
    ASSERT_GE(FitText(radio->font(), fitted, size, radio->width() - 2 * 4 - 12 - 4, kFitStandard), 0);
    EXPECT_FALSE(fitted.contains(QLatin1Char('\n'))) << radio->text().toStdString();
}

// Every shown column is wide enough for its heading and its cells.
void ExpectCellsFit(const QTreeWidget* list)
{
    const QFontMetrics metrics(list->font());
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->columnWidth(c) == 0)
            continue;
        int widest = metrics.horizontalAdvance(list->headerItem()->text(c));
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(list->topLevelItem(r)->text(c)));
        EXPECT_LE(widest + 10, list->columnWidth(c)) << list->headerItem()->text(c).toStdString();
    }
}

TEST_P(SensorGroupsScreenshotTest, GroupPageWithAReceiverChosen)
{
    Enter(11);
    auto& page = *static_cast<CScreenUWSGruppe*>(dialog->ActiveScreen());
    ClickRow(page.List(), 2);
    Shoot("screen11");
    EXPECT_EQ(page.List()->topLevelItemCount(), 4);
    EXPECT_TRUE(page.Radio(0)->IsChecked());
    for (int k = 0; k < CScreenUWSGruppe::kRadios; ++k)
        ExpectCaptionFits(page.Radio(k));
    ExpectCellsFit(page.List());
}

TEST_P(SensorGroupsScreenshotTest, OverviewOfTwoNamedGroups)
{
    Enter(16);
    Shoot("screen16");
    QTreeWidget* list = dialog->Pools().lists.At(0);
    EXPECT_GT(list->topLevelItemCount(), 20);
    ExpectCellsFit(list);
}

INSTANTIATE_TEST_SUITE_P(Languages, SensorGroupsScreenshotTest, test::AllLanguages(), test::LanguageName());

} // namespace
} // namespace quillon
