/*
 * Draws the central unit's pages in each language and checks them. The parameter is the language:
 * 0 for German, 1 for English. SetUp opens the sample and selects that language. Each test moves
 * to a page and puts it into a state, then Shoot saves a grab of the window as a PNG. After that,
 * ExpectTidy checks the page's visible controls.
 */
#include "CentralPageFixture.h"

#include "ButtonLayout.h"
#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "FitText.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

// The settings and name pages of the central unit in German and English, drawn to
// QUILLON_APP_OUTPUT/screenshots/ for review. Each picture is also checked for what a reviewer
// looks for: no text cut off, no control over another, nothing over the tab row.
namespace quillon {
namespace {

// The y at which the tab row starts; the bottom edge of every checked control must not pass it.
constexpr int kTabRowTop = 516;

class CentralScreenshotTest : public ::testing::TestWithParam<int>, public test::CentralPageFixture {
protected:
    void SetUp() override
    {
        OpenOnSample();
        dialog->SelectLanguage(GetParam());
        ProcessEvents();
    }
    // German pictures get no suffix, English ones "-en", e.g. "screen02-settings-en.png".
    [[nodiscard]] std::string Suffix() const { return GetParam() == 0 ? "" : "-en"; }

    void Shoot(const std::string& name)
    {
        // Pending layout and paint events run first, so the grab shows the finished page.
        ProcessEvents();
        const QString folder = QStringLiteral(QUILLON_APP_OUTPUT "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QImage page = dialog->grab().toImage();
        EXPECT_EQ(page.size(), QSize(800, 600));
        EXPECT_TRUE(page.save(folder + "/" + QString::fromStdString(name + Suffix()) + ".png"));
    }

    // Every visible pool control of the page.
    [[nodiscard]] std::vector<QWidget*> Shown() const
    {
        std::vector<QWidget*> shown;
        // Controls are taken from nine of the pools; sliders and progress bars are not collected.
        const ControlPools& pools = dialog->Pools();
        const auto add = [&shown](const auto& pool) {
            for (QWidget* control : pool.Elements())
                if (control->isVisible())
                    shown.push_back(control);
        };
        add(pools.buttonsA), add(pools.buttonsB), add(pools.buttonsC), add(pools.edits), add(pools.texts);
        add(pools.lists), add(pools.tree), add(pools.combos), add(pools.dateTimes);
        return shown;
    }

    void ExpectTidy() const
    {
        const std::vector<QWidget*> shown = Shown();
        EXPECT_FALSE(shown.empty());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QWidget* control = shown[i];
            const QRect rect = control->geometry();
            EXPECT_LE(rect.bottom(), kTabRowTop) << control->objectName().toStdString();
            EXPECT_GE(rect.left(), 0);
            EXPECT_LE(rect.right(), 800);
            // A static text must fit its whole text on one line within its width.
            if (const auto* text = qobject_cast<const CMyStatic*>(control)) {
                EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(text->Text()), rect.width())
                    << "cut off: " << Utf8(text->Text());
            } else if (const auto* box = qobject_cast<const CMyButton*>(control); box && box->IsCheckBox()) {
                // Placed and fitted as the box paints its text: its face 2 pixels inside its edges, its
                // content 2 more, the text after the glyph.
                const QMargins margins(2, 2, 2, 2);
                // The face is in the button's own coordinates, 2 pixels inside each edge, and the
                // content is 2 more inside that.
                const QRect face = QRect(QPoint(0, 0), rect.size()).adjusted(2, 2, -2, -2);
                const ButtonPlacement place =
                    PlaceButtonContent(box->Layout(), face.marginsRemoved(margins), QSize(15, 15), margins);
                QString fitted = box->text();
                QSize size;
                // FitText may shorten fitted to make it fit, so an unchanged text means nothing
                // was cut.
                EXPECT_GE(FitText(box->font(), fitted, size, place.textBox.width(), kFitStandard), 0);
                EXPECT_EQ(Utf8(fitted), Utf8(box->text())) << "cut off";
                // The line is centred on its box and may reach past it, but not past the button.
                const int top = place.textBox.center().y() - size.height() / 2;
                EXPECT_GE(top, 0) << "cut off above: " << Utf8(box->text());
                EXPECT_LE(top + size.height(), rect.height()) << "cut off below: " << Utf8(box->text());
            }
            // Each pair is compared once, since j starts after i.
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(rect.intersects(shown[j]->geometry()))
                    << "overlap at " << rect.x() << "," << rect.y() << " and " << shown[j]->geometry().x() << ","
                    << shown[j]->geometry().y();
        }
    }
};

TEST_P(CentralScreenshotTest, SettingsPage)
{
    // Both values are set in memory before the page opens, so the page builds from them; the first
    // combo then shows index 6.
    ASSERT_EQ(Memory().SetByte5(130), 0);
    ASSERT_EQ(Memory().SetOptionFlag(0, 0x0E), 0);
    ASSERT_TRUE(GoTo(2));
    EXPECT_EQ(Combo(0)->currentIndex(), 6);
    Shoot("screen02-settings");
    ExpectTidy();
}

TEST_P(CentralScreenshotTest, NamesPageWhileANameIsTyped)
{
    ASSERT_TRUE(GoTo(3));
    // Row 4 is chosen first, so the typed name goes into that row's second column as it is typed.
    ClickRow(List(), List()->topLevelItem(4));
    TypeOver(Edit(), QString::fromUtf8(GetParam() == 0 ? "Arbeitszimmer" : "Kitchen south"));
    EXPECT_EQ(Edit()->text(), List()->topLevelItem(4)->text(1));
    Shoot("screen03-names");
    ExpectTidy();
}

TEST_P(CentralScreenshotTest, NameSetPageWithADeviceChosen)
{
    ASSERT_TRUE(GoTo(4));
    // Top-level item 9 must have children; clicking its first child must leave a current item in
    // the list.
    QTreeWidgetItem* all = Tree()->topLevelItem(9);
    ASSERT_NE(all, nullptr);
    ASSERT_GT(all->childCount(), 0);
    ClickRow(Tree(), all->child(0));
    EXPECT_NE(List()->currentItem(), nullptr);
    Shoot("screen04-name-set");
    ExpectTidy();
}

// The name function makes the test names end in German or English instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(Languages, CentralScreenshotTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "German" : "English");
                         });

} // namespace
} // namespace quillon
