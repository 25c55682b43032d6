#include "CentralPageFixture.h"

#include "CSpeicherManager.h"
#include "Languages.h"
#include "PageLook.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The settings and name pages of the central unit in every language of the window, drawn to
// QUILLON_APP_OUTPUT/screenshots/ for review. Each picture is also checked for what a reviewer
// looks for: no text cut off, no control over another, nothing over the tab row.
namespace quillon {
namespace {

class CentralScreenshotTest : public ::testing::TestWithParam<int>, public test::CentralPageFixture {
protected:
    void SetUp() override
    {
        OpenOnSample();
        dialog->SelectLanguage(GetParam());
        ProcessEvents();
    }
    [[nodiscard]] std::string Suffix() const { return test::LanguageSuffix(GetParam()); }

    void Shoot(const std::string& name)
    {
        ProcessEvents();
        const QString folder = QStringLiteral(QUILLON_APP_OUTPUT "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QImage page = dialog->grab().toImage();
        EXPECT_EQ(page.size(), QSize(800, 600));
        EXPECT_TRUE(page.save(folder + "/" + QString::fromStdString(name + Suffix()) + ".png"));
    }

    void ExpectTidy() const { test::ExpectTidy(*dialog); }
};

TEST_P(CentralScreenshotTest, SettingsPage)
{
    ASSERT_EQ(Memory().SetLocation(130), 0);
    ASSERT_EQ(Memory().SetOptionFlag(0, 0x0E), 0);
    ASSERT_TRUE(GoTo(2));
    EXPECT_EQ(Combo(0)->currentIndex(), 6);
    Shoot("screen02-settings");
    ExpectTidy();
}

TEST_P(CentralScreenshotTest, NamesPageWhileANameIsTyped)
{
    ASSERT_TRUE(GoTo(3));
    ClickRow(List(), List()->topLevelItem(4));
    TypeOver(Edit(), QString::fromUtf8(GetParam() == 0 ? "Arbeitszimmer" : "Kitchen south"));
    EXPECT_EQ(Edit()->text(), List()->topLevelItem(4)->text(1));
    Shoot("screen03-names");
    ExpectTidy();
}

TEST_P(CentralScreenshotTest, NameSetPageWithADeviceChosen)
{
    ASSERT_TRUE(GoTo(4));
    QTreeWidgetItem* all = Tree()->topLevelItem(9);
    ASSERT_NE(all, nullptr);
    ASSERT_GT(all->childCount(), 0);
    ClickRow(Tree(), all->child(0));
    EXPECT_NE(List()->currentItem(), nullptr);
    Shoot("screen04-name-set");
    ExpectTidy();
}

INSTANTIATE_TEST_SUITE_P(Languages, CentralScreenshotTest, test::AllLanguages(), test::LanguageName());

} // namespace
} // namespace quillon
