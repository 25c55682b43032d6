#include "GroupScreenFixture.h"

#include "CMyButton.h"
#include "Languages.h"
#include "PageLook.h"

#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The two group pages on the sample configuration, drawn to QUILLON_APP_OUTPUT/screenshots/ for
// review, in every language of the window; each picture also checks that what it shows is there and that no text is cut off and no
// control lies over another.
namespace quillon {
namespace {

class GroupScreenshotTest : public ::testing::Test, public test::GroupScreenFixture {};

class GroupShotTest : public GroupScreenshotTest, public ::testing::WithParamInterface<int> {
protected:
    void Shoot(const char* stem) { TransferFixture::Shoot((stem + test::LanguageSuffix(GetParam())).c_str()); }
};

TEST_P(GroupShotTest, MembersPageWithAGroupThatHasRoomLeft)
{
    OpenOnSample(6, GetParam());
    MouseClick(Radio(1));
    Shoot("screen06-groups");
    EXPECT_EQ(List(1)->topLevelItemCount(), 3);
    EXPECT_EQ(List(0)->topLevelItem(0)->text(2).toStdString(), "Geraet 01");
    EXPECT_TRUE(Radio(1)->IsChecked());
    test::ExpectTidy(*dialog);
}

TEST_P(GroupShotTest, TimesPageWithEveryDayOnItsOwn)
{
    OpenOnSample(7, GetParam());
    // The one row of the sample's weeks is captioned "all days" (object 2, line 9) in the language
    // in use.
    ASSERT_EQ(List(0)->topLevelItem(0)->text(0).toStdString(), ScreenText(2, 9));
    MouseClick(Radio(13));
    ClickRow(List(0), 2);
    Shoot("screen07-group-times");
    EXPECT_EQ(List(0)->topLevelItemCount(), 7);
    EXPECT_TRUE(Picker(0)->isEnabled());
    test::ExpectTidy(*dialog);
}

INSTANTIATE_TEST_SUITE_P(Languages, GroupShotTest, test::AllLanguages(), test::LanguageName());

} // namespace
} // namespace quillon
