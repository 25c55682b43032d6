/*
 * Tests the CScreen base class through TinyScreen, a small subclass, which runs against FakeHost.
 * FakeHost holds a window with four pool buttons and two pool lists, next and back buttons and a
 * 24-frame footer strip. It records posted messages instead of delivering them. Each fixture
 * builds its host on a fresh scratch folder, so any description file a test writes there before
 * constructing the screen is what that screen reads. ScreenFocusTest first creates and shows the
 * claimed controls so focus moves can be seen through Qt. The last test checks the check-data
 * screen list against the registry.
 */
#include "CMyButton.h"
#include "CMyStatic.h"
#include "CScreen.h"
#include "ControlPools.h"
#include "GuiFixtures.h"
#include "ImageStrip.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "ScreenFilesCheck.h"
#include "ScreenRegistry.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPainter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace quillon {
namespace {

// The dialog's side as a screen sees it: a window with a few pool buttons and two lists.
class FakeHost : public ScreenHost {
public:
    // The language and column folders lie below the scratch program path, so the tests write
    // descriptions as "Deutsch/Screen005.dat" and find saved widths under "ScreenSpezIni".
    explicit FakeHost(const test::ScratchFolder& folder)
        : programFolder(folder.ProgramPath()), languageFolder(folder.ProgramPath() + "\\Deutsch"),
          columnFolder(folder.ProgramPath() + "\\ScreenSpezIni")
    {
        window.resize(400, 200);
        // Four buttons give the B pool one more than TinyScreen claims.
        for (int i = 0; i < 4; ++i) {
            auto* button = new CMyButton(&window);
            button->setGeometry(10 + 40 * i, 10, 32, 32);
            pools.buttonsB.Add(button);
        }
        for (int i = 0; i < 2; ++i) {
            auto* list = new QTreeWidget(&window);
            list->setGeometry(10, 60 + 60 * i, 300, 50);
            pools.lists.Add(list);
        }
        next = new CMyButton(&window);
        back = new CMyButton(&window);
        next->setGeometry(300, 10, 32, 32);
        back->setGeometry(340, 10, 32, 32);
        // The paint test expects frame 4 to be selected, so the strip needs at least five frames;
        // all 24 show the same image.
        for (int i = 0; i < 24; ++i)
            footer.AddFrame("footer.bmp");
    }

    ControlPools& Pools() override { return pools; }
    const std::string& ProgramFolder() const override { return programFolder; }
    const std::string& LanguageFolder() const override { return languageFolder; }
    const std::string& ColumnWidthFolder() const override { return columnFolder; }
    QWidget* NextButton() override { return next; }
    QWidget* BackButton() override { return back; }
    // No heading statics exist here, so every index gets nullptr.
    CMyStatic* Heading(int) override { return nullptr; }
    ImageStrip* FooterImage() override { return &footer; }
    // Messages are kept in posting order so a test can inspect what a screen sent without any
    // dispatch.
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        posted.emplace_back(message, wParam, lParam);
    }

    QWidget window;
    ControlPools pools;
    CMyButton* next;
    CMyButton* back;
    ImageStrip footer;
    std::string programFolder;
    std::string languageFolder;
    std::string columnFolder;
    std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> posted;
};

// Screen 5 in miniature: three buttons and two lists, everything else inherited.
class TinyScreen : public CScreen {
public:
    // The screen takes registry row 5, so ScreenNumber and the description and column-width files
    // it reads follow that row.
    explicit TinyScreen(ScreenHost* host) : CScreen(host) { UseRow(*FindScreenInfo(5)); }

    int Create() override { return ClaimControls(); }
    void UpdateControls() override {}
    void Layout() override {}
    // A false BeginClaim gives -1, as with a null host. A set claimed flag means the controls are
    // already held, so it returns 0 without touching the pools. Only a real claim takes three
    // buttons and two lists and counts in claims.
    int ClaimControls() override
    {
        bool claimed = false;
        if (!BeginClaim(claimed))
            return -1;
        if (claimed)
            return 0;
        ++claims;
        ControlPools& pools = dialog->Pools();
        for (CMyButton*& button : buttons)
            button = pools.buttonsB.Claim();
        for (QTreeWidget*& list : lists)
            list = pools.lists.Claim();
        // The three buttons passed here are the entries the focus tests see as indices 0 to 2,
        // before the host's next and back buttons.
        FinishClaim({buttons[0], buttons[1], buttons[2]});
        return 0;
    }
    void UpdateContents() override {}
    // Any button press posts a go-to-screen-6 request through the host.
    void OnButton(QWidget*) override { dialog->Post(MSG_GOTO_SCREEN, 6, 0); }
    void SaveViewState() override { SaveColumnWidths({lists[0], lists[1]}); }
    void RestoreViewState() override { RestoreColumnWidths({lists[0], lists[1]}); }

    // These stay null until ClaimControls fills them from the pools.
    std::array<CMyButton*, 3> buttons{};
    std::array<QTreeWidget*, 2> lists{};
    int claims = 0;
};

class ScreenTest : public ::testing::Test {
protected:
    test::ScratchFolder folder;
    FakeHost host{folder};
};

// No Screen005.dat exists in the scratch folder, yet construction succeeds with the text "Error",
// an empty bitmap, no flags and no focus.
TEST_F(ScreenTest, AMissingDescriptionStillConstructs)
{
    TinyScreen screen(&host);
    EXPECT_EQ(screen.ScreenNumber(), 5);
    EXPECT_EQ(screen.ScreenFlags(), 0u);
    EXPECT_EQ(screen.Description().GetText(0, 0), "Error");
    EXPECT_EQ(screen.Description().GetBitmap(0, 0), "");
    EXPECT_EQ(screen.FocusIndex(), -1);
}

TEST_F(ScreenTest, ScreenFlagComesFromTheDescriptionWithoutTheClaimBit)
{
    // The four bytes give 0x121 and the screen keeps 0x101, so reading the description drops the
    // 0x20 bit, which the test name calls the claim bit.
    folder.Write("Deutsch/Screen005.dat", "[SCREEN_FLAG]\n00 00 01 21\n");
    TinyScreen screen(&host);
    EXPECT_EQ(screen.ScreenFlags(), 0x101u);
}

TEST_F(ScreenTest, DefaultsDoNothingButPaintSelectsTheFooterFrame)
{
    TinyScreen screen(&host);
    // An unhandled message returns 0. Painting's only visible effect is the footer's current
    // frame.
    EXPECT_EQ(screen.OnMessage(20021, 1, 2), 0);
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    screen.Paint(painter);
    EXPECT_EQ(host.footer.Current(), 4);
    screen.OnButton(nullptr);
    ASSERT_EQ(host.posted.size(), 1u);
    EXPECT_EQ(std::get<0>(host.posted[0]), MSG_GOTO_SCREEN);
}

TEST_F(ScreenTest, ClaimingTwiceLeavesThePoolsAlone)
{
    TinyScreen screen(&host);
    (void)host.pools.buttonsB.Claim(); // left over from someone else: the first claim clears it
    ASSERT_EQ(screen.ClaimControls(), 0);
    // 0b111 means slots 0 to 2 are in use and the leftover's mark is gone. The claim therefore
    // cleared the pool's marks before claiming.
    EXPECT_EQ(host.pools.buttonsB.InUse(), 0b111u);
    EXPECT_EQ(screen.buttons[0], host.pools.buttonsB.At(0));
    EXPECT_NE(screen.ScreenFlags() & kScreenClaimed, 0u);

    // With the pool marks reset, the second call must see the screen's claimed flag and return
    // early, so InUse stays 0 and claims stays 1.
    host.pools.ClearInUse();
    ASSERT_EQ(screen.ClaimControls(), 0);
    EXPECT_EQ(host.pools.buttonsB.InUse(), 0u);
    EXPECT_EQ(screen.claims, 1);

    // A null host makes BeginClaim fail, which gives a negative result.
    TinyScreen orphan(nullptr);
    EXPECT_LT(orphan.ClaimControls(), 0);
}

class ScreenFocusTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Qt gives focus only to visible widgets in the active window, so the claimed buttons,
        // next, back and the window are all shown and activated.
        ASSERT_EQ(screen.Create(), 0);
        for (CMyButton* b : screen.buttons)
            b->show();
        host.next->show();
        host.back->show();
        host.window.show();
        QApplication::setActiveWindow(&host.window);
    }
    TinyScreen screen{&host};
};

// With button 1 disabled, FocusNext skips it and wraps from back to 0. FocusPrevious from 0 wraps
// to back and then to next.
TEST_F(ScreenFocusTest, TabVisitsEnabledVisibleEntriesAndWraps)
{
    screen.buttons[1]->setEnabled(false);
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        screen.FocusNext();
        visited.push_back(screen.FocusIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 2, kTabNext, kTabBack, 0}));
    EXPECT_EQ(QApplication::focusWidget(), screen.buttons[0]);

    screen.FocusPrevious();
    EXPECT_EQ(screen.FocusIndex(), kTabBack);
    EXPECT_EQ(QApplication::focusWidget(), host.back);
    screen.FocusPrevious();
    EXPECT_EQ(screen.FocusIndex(), kTabNext);
}

TEST_F(ScreenFocusTest, NothingToVisitLeavesTheFocusAndClearsTheIndex)
{
    screen.FocusNext();
    ASSERT_EQ(screen.FocusIndex(), 0);
    for (CMyButton* b : screen.buttons)
        b->setEnabled(b == screen.buttons[0]);
    host.next->hide();
    host.back->hide();
    // After the hide, the focus widget is whatever Qt chose. FocusNext finds no enabled, visible
    // entry and must leave that focus as it is, setting the index to -1.
    screen.buttons[0]->setFocus();
    screen.buttons[0]->hide();
    QWidget* before = QApplication::focusWidget();
    screen.FocusNext();
    EXPECT_EQ(screen.FocusIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), before);
    screen.FocusPrevious(); // from -1 nothing is found and nothing changes
    EXPECT_EQ(screen.FocusIndex(), -1);
}

TEST_F(ScreenTest, SetButtonBitmapsTakesLinesFourTwoZeroZeroOneOne)
{
    // Line n of object 3 names a bitmap whose red channel is 10 * n.
    std::string description = "[OBJEKT_NR]\n3\n[BITMAP]\n";
    // Each of the six lines names a solid image with red 10 * line, so dividing a drawn pixel's
    // red by 10 gives back the line a frame came from.
    for (int line = 0; line < 6; ++line) {
        const std::string name = "Bilder/b" + std::to_string(line) + ".bmp";
        test::SaveImage(test::SolidImage(4, 4, QColor(10 * line, 0, 0)), folder.Path() / name);
        description += "Bilder\\b" + std::to_string(line) + ".bmp\n";
    }
    folder.Write("Deutsch/Screen005.dat", description);
    TinyScreen screen(&host);
    CMyButton button;
    // Index 3 matches the "[OBJEKT_NR]" value 3 written above.
    ASSERT_EQ(screen.SetButtonBitmaps(button, 3), 0);
    EXPECT_EQ(button.Layout(), 0xC4082022u);

    std::vector<int> reds;
    for (int frame = 0; frame < 6; ++frame) {
        button.Images().SelectFrame(frame);
        QImage canvas = test::Canvas(4, 4, Qt::white);
        QPainter painter(&canvas);
        EXPECT_EQ(button.Images().Draw(0, QRect(0, 0, 4, 4), {}, painter, 0), 0);
        painter.end();
        // Pixel (1,1) lies inside the 4x4 image, so it carries the frame's colour rather than the
        // white canvas.
        reds.push_back(qRed(canvas.pixel(1, 1)) / 10);
    }
    EXPECT_EQ(reds, (std::vector<int>{4, 2, 0, 0, 1, 1}));
}

TEST_F(ScreenTest, ViewStateRoundTripsTheColumnWidthsOfBothLists)
{
    TinyScreen leaving(&host);
    ASSERT_EQ(leaving.Create(), 0);
    leaving.lists[0]->setColumnCount(3);
    leaving.lists[1]->setColumnCount(4);
    const std::vector<int> widths{120, 40, 77, 50, 60, 70, 44};
    for (int c = 0; c < 3; ++c)
        leaving.lists[0]->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    for (int c = 0; c < 4; ++c)
        leaving.lists[1]->setColumnWidth(c, widths[static_cast<std::size_t>(3 + c)]);
    // The column folder is created first so the save has somewhere to write.
    ASSERT_TRUE(CreateFolders(host.columnFolder));
    leaving.SaveViewState();
    const std::string saved = test::ReadWholeFile(folder.Path() / "ScreenSpezIni" / "Screen 005.sav");
    // Seven widths over two lists (three columns plus four) give an eight-line file.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 8);

    for (int c = 0; c < 3; ++c)
        leaving.lists[0]->setColumnWidth(c, 5);
    for (int c = 0; c < 4; ++c)
        leaving.lists[1]->setColumnWidth(c, 5);
    leaving.RestoreViewState();
    std::vector<int> restored;
    for (int c = 0; c < 3; ++c)
        restored.push_back(leaving.lists[0]->columnWidth(c));
    for (int c = 0; c < 4; ++c)
        restored.push_back(leaving.lists[1]->columnWidth(c));
    // The restored widths must come back in list order, list 0's three columns then list 1's four.
    EXPECT_EQ(restored, widths);
}

// check-data knows the built screens without the widgets: its list must follow the registry.
TEST(ScreenFilesCheckTest, ListsEveryScreenTheProgramBuildsWithItsObjects)
{
    // Only registry rows with a create function count as built, each paired with its object count.
    std::vector<std::pair<int, int>> built;
    for (int number = kFirstScreen; number <= kLastScreen; ++number)
        if (const ScreenInfo* row = FindScreenInfo(number); row != nullptr && row->create != nullptr)
            built.emplace_back(number, row->objectCount);
    std::vector<std::pair<int, int>> checked;
    for (const DescribedScreen& screen : kBuiltScreens)
        checked.emplace_back(screen.number, screen.objectCount);
    // kBuiltScreens is sorted before comparing, so its order does not matter, but a duplicate or a
    // wrong count still fails.
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, built);
}

} // namespace
} // namespace quillon
