#include "TransferFixture.h"

#include "CMyButton.h"
#include "DisplayText.h"
#include "Languages.h"
#include "ScreenRegistry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

// The six tabs of each work area: each shows where it leads, and none that leads nowhere can be
// pressed.
namespace quillon {
namespace {

constexpr int kTabs = 6;
constexpr int kTabCaptionObject = 7;

class TabBarTest : public ::testing::TestWithParam<int>, public test::TransferFixture {};

TEST_P(TabBarTest, EachTabOfEachAreaHasItsOwnGlyphAndCaption)
{
    Open();
    dialog->SelectLanguage(GetParam());
    for (const int first : {1, 9, 19}) {
        ASSERT_TRUE(GoTo(first));
        const int area = WorkAreaOf(first);
        std::set<QString> captions;
        std::vector<QImage> looks;
        for (int k = 0; k < kTabs; ++k) {
            CMyButton* tab = dialog->TabButton(k);
            const QString caption = FromCp1252(dialog->CommonTexts().GetText(kTabCaptionObject, area * kTabs + k));
            EXPECT_FALSE(caption.isEmpty());
            EXPECT_EQ(tab->text(), caption);
            captions.insert(caption);
            // Without the caption, so that only the glyphs are compared.
            tab->setText({});
            tab->SetCheck(false);
            looks.push_back(tab->grab().toImage());
            tab->setText(caption);
        }
        EXPECT_EQ(captions.size(), static_cast<std::size_t>(kTabs)) << "area " << area;
        for (int i = 0; i < kTabs; ++i)
            for (int j = i + 1; j < kTabs; ++j)
                EXPECT_NE(looks[i], looks[j]) << "area " << area << ": tabs " << i << " and " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TabBarTest, test::AllLanguages(), test::LanguageName());

class MissingScreensTest : public ::testing::Test, public test::TransferFixture {};

TEST_F(MissingScreensTest, TabsAndArrowsLeadingToNoScreenCannotBePressed)
{
    Open();
    for (const int screen : {1, 8, 9, 17, 19}) {
        ASSERT_TRUE(GoTo(screen));
        const ScreenInfo* row = FindScreenInfo(screen);
        for (int k = 0; k < kTabs; ++k) {
            const int target = TabTarget(row->workArea, k);
            if (!ScreenExists(target))
                EXPECT_FALSE(dialog->TabButton(k)->isEnabled()) << screen << " tab " << k;
            // On the load screen, with nothing running, every tab with a screen behind it is usable.
            if (screen == 1 && ScreenExists(target))
                EXPECT_TRUE(dialog->TabButton(k)->isEnabled()) << " tab " << k;
            // Pressing a tab that cannot be pressed leaves the screen and its own tab as they were.
            Click(dialog->TabButton(k));
            if (!ScreenExists(target)) {
                EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), screen);
                EXPECT_FALSE(dialog->TabButton(k)->IsChecked());
            }
            ASSERT_TRUE(GoTo(screen));
        }
        const std::pair<QWidget*, int> arrows[] = {{dialog->BackButton(), row->back}, {dialog->NextButton(), row->next}};
        for (const auto& [arrow, target] : arrows) {
            if (target == kNoScreen)
                continue;
            if (!ScreenExists(target))
                EXPECT_FALSE(arrow->isEnabled()) << screen << " leads to " << target;
        }
    }
}

} // namespace
} // namespace quillon
