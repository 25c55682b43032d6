#include "GroupScreenFixture.h"

#include "CMyButton.h"

#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The two group pages on the sample configuration, drawn to QUILLON_APP_OUTPUT/screenshots/ for
// review, in German and English; each picture also checks that what it shows is there.
namespace quillon {
namespace {

class GroupScreenshotTest : public ::testing::Test, public test::GroupScreenFixture {};

struct Shot {
    int language;
    const char* name;
    const char* allDays; // the caption of the one-row mode, in that language
};

class GroupShotTest : public GroupScreenshotTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(GroupShotTest, MembersPageWithAGroupThatHasRoomLeft)
{
    OpenOnSample(6, GetParam().language);
    MouseClick(Radio(1));
    Shoot((std::string("screen06-groups") + GetParam().name).c_str());
    EXPECT_EQ(List(1)->topLevelItemCount(), 3);
    EXPECT_EQ(List(0)->topLevelItem(0)->text(2).toStdString(), "Geraet 01");
    EXPECT_TRUE(Radio(1)->IsChecked());
}

TEST_P(GroupShotTest, TimesPageWithEveryDayOnItsOwn)
{
    OpenOnSample(7, GetParam().language);
    ASSERT_EQ(List(0)->topLevelItem(0)->text(0).toStdString(), GetParam().allDays);
    MouseClick(Radio(13));
    ClickRow(List(0), 2);
    Shoot((std::string("screen07-group-times") + GetParam().name).c_str());
    EXPECT_EQ(List(0)->topLevelItemCount(), 7);
    EXPECT_TRUE(Picker(0)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Languages, GroupShotTest,
                         ::testing::Values(Shot{0, "", "Alle Tage"}, Shot{1, "-en", "Every day"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return info.param.language == 0 ? std::string("German") : std::string("English");
                         });

} // namespace
} // namespace quillon
