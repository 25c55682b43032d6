/*
 * Tests CMyButton, a QAbstractButton-derived widget whose style bits choose push, toggle,
 * check-box or radio behaviour and whose state selects a frame image. The fixture owns a real
 * top-level window, adds buttons side by side and shows it, so mouse, keyboard, focus and
 * visibility pass through Qt's own event handling. The tests cover how state maps to CurrentFrame,
 * toggling by click and Space, and linked radio groups that uncheck their other members through
 * queued messages. They also cover control messages, bitmaps, Reset and creation defaults.
 */
#include "CMyButton.h"
#include "ControlMessageEvent.h"
#include "GuiFixtures.h"
#include "TestSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillon {
namespace {

// The style most frame tests share; the toggle style differs only by kButtonToggle, so any
// difference between the two comes from that bit.
constexpr uint32_t kPushStyle = kButtonDrawBitmaps | kButtonHoverTracking | kStyleTransparent | kStylePaintsItself;
constexpr uint32_t kToggleStyle = kPushStyle | kButtonToggle;
constexpr uint32_t kBackButtonStyle = 0x44004009;

// A shown top-level window holding the buttons, so focus, clicks and visibility are real.
class ButtonTest : public ::testing::Test {
protected:
    // Buttons are parented to the window, which deletes them. They are placed 70 pixels apart from
    // x = 10 so they never overlap, which puts the third button at x = 150.
    CMyButton* AddButton(uint32_t style)
    {
        auto* button = new CMyButton(&window); // owned by the window
        button->SetStyle(style);
        button->setGeometry(10 + 70 * count++, 10, 64, 64);
        button->show();
        return button;
    }
    void Show()
    {
        window.resize(400, 100);
        window.show();
        // Activating the window lets setFocus and key clicks reach the buttons.
        QApplication::setActiveWindow(&window);
    }
    static void Enter(CMyButton* button)
    {
        // The enter event is sent directly, so the hover state changes without moving the real
        // cursor.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &enter);
    }
    static void Leave(CMyButton* button)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }

    QWidget window;
    // Number of buttons added so far, used to place the next one.
    int count = 0;
};

struct FrameCase {
    const char* name;
    uint32_t style;
    // Applied to the new button before its frame is read.
    std::function<void(CMyButton*)> act;
    int frame;
};

// Each case gets a new button, so no state carries over between cases. Disabled wins over all,
// with its own frame when checked; checked wins over pressed, and pressed wins over hot. A push
// button ignores SetCheck, kButtonKeepFrame pins the normal frame, and kStyleFrozen ignores
// hovering.
TEST_F(ButtonTest, StateSelectsTheFrame)
{
    const auto press = [](CMyButton* b) { QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5)); };
    const auto hover = [](CMyButton* b) { b->SetState(kStateHot); };
    const auto check = [](CMyButton* b) { b->SetCheck(true); };
    const auto disable = [](CMyButton* b) { b->setEnabled(false); };
    // The combined actions use the comma operator, which runs them left to right, so the order of
    // the state changes is fixed.
    const std::vector<FrameCase> cases{
        {"normal", kPushStyle, [](CMyButton*) {}, kFrameNormal},
        {"hot", kPushStyle, hover, kFrameHot},
        {"pressed", kPushStyle, press, kFramePressed},
        {"pressed beats hot", kPushStyle, [&](CMyButton* b) { hover(b), press(b); }, kFramePressed},
        {"checked toggle", kToggleStyle, check, kFrameChecked},
        {"checked beats pressed", kToggleStyle, [&](CMyButton* b) { check(b), press(b); }, kFrameChecked},
        {"a push button is never checked", kPushStyle, check, kFrameNormal},
        {"disabled", kPushStyle, disable, kFrameDisabled},
        {"disabled and checked", kToggleStyle, [&](CMyButton* b) { check(b), disable(b); }, kFrameDisabledChecked},
        {"focus has no frame of its own", kPushStyle, [](CMyButton* b) { b->setFocus(); }, kFrameNormal},
        {"kept frame", kPushStyle | kButtonKeepFrame, [&](CMyButton* b) { hover(b), check(b); }, kFrameNormal},
        {"frozen ignores hovering", kPushStyle | kStyleFrozen, hover, kFrameNormal},
    };
    Show();
    for (const FrameCase& c : cases) {
        CMyButton* button = AddButton(c.style);
        c.act(button);
        EXPECT_EQ(button->CurrentFrame(), c.frame) << c.name;
    }
}

TEST_F(ButtonTest, ToggleClickedTwiceEndsUncheckedAndReportsBothClicks)
{
    // The style drops kButtonHoverTracking. Each click flips the check, and clicked fires for both
    // clicks, including the one that unchecks.
    CMyButton* button = AddButton(kToggleStyle & ~kButtonHoverTracking);
    Show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(button->CurrentFrame(), kFrameChecked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(button->CurrentFrame(), kFrameNormal);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ButtonTest, ReleaseOutsideLeavesACheckBoxAsItWas)
{
    CMyButton* box = AddButton(kButtonCheckBox | kButtonDrawText);
    Show();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    // The release at x = 100 falls outside the 64-pixel-wide button, so the press does not count
    // as a click; the full click afterwards checks the box.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_FALSE(box->IsChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->IsChecked());
}

TEST_F(ButtonTest, SpaceOnTheFocusedButtonActsAsAClick)
{
    CMyButton* box = AddButton(kButtonCheckBox | kButtonDrawText);
    CMyButton* radio = AddButton(kButtonRadio | kButtonDrawText);
    Show();
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    box->setFocus();
    // Space on the focused check box toggles it and emits clicked each time; on a radio button it
    // checks it.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->IsChecked());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(clicks.count(), 2);
    radio->setFocus();
    QTest::keyClick(radio, Qt::Key_Space);
    EXPECT_TRUE(radio->IsChecked());
}

TEST_F(ButtonTest, FrozenButtonIgnoresClicks)
{
    CMyButton* button = AddButton(kToggleStyle | kStyleFrozen);
    Show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // kStyleFrozen drops the mouse click entirely, so the button is not checked and clicked is not
    // emitted.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonTest, BackButtonLightsUpWhileTheMouseIsOver)
{
    // The raw style value still gives the hot frame on enter and the normal frame on leave.
    CMyButton* back = AddButton(kBackButtonStyle);
    Show();
    Enter(back);
    EXPECT_EQ(back->CurrentFrame(), kFrameHot);
    Leave(back);
    EXPECT_EQ(back->CurrentFrame(), kFrameNormal);
}

TEST_F(ButtonTest, DisablingClearsHot)
{
    CMyButton* button = AddButton(kPushStyle);
    Show();
    Enter(button);
    ASSERT_TRUE(button->IsHot());
    // Disabling drops the hot state although no leave event arrives, so after re-enabling the
    // normal frame shows.
    button->setEnabled(false);
    button->setEnabled(true);
    EXPECT_FALSE(button->IsHot());
    EXPECT_EQ(button->CurrentFrame(), kFrameNormal);
}

TEST_F(ButtonTest, CheckingOneLinkedRadioButtonUnchecksTheOthers)
{
    const uint32_t radio = kButtonRadio | kButtonDrawText;
    CMyButton* a = AddButton(radio);
    CMyButton* b = AddButton(radio);
    CMyButton* c = AddButton(radio);
    Show();
    // Linking merges groups, so a and c end up in one group through b. A check on one member posts
    // uncheck messages to the others, which arrive only when processEvents runs.
    ASSERT_EQ(a->LinkRadio(b), 0);
    ASSERT_EQ(b->LinkRadio(c), 0); // joins c to a through b
    EXPECT_TRUE(a->Group().Contains(c));
    EXPECT_TRUE(c->Group().Contains(a));

    QTest::mouseClick(a, Qt::LeftButton);
    QApplication::processEvents(); // the group's queued uncheck messages
    EXPECT_TRUE(a->IsChecked());
    c->SetCheck(true);
    QApplication::processEvents();
    EXPECT_FALSE(a->IsChecked());
    EXPECT_FALSE(b->IsChecked());
    EXPECT_TRUE(c->IsChecked());
    // Clicking the checked radio button keeps it checked.
    QTest::mouseClick(c, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(c->IsChecked());
}

TEST_F(ButtonTest, LinkRadioNeedsTwoRadioButtons)
{
    CMyButton* radio = AddButton(kButtonRadio);
    CMyButton* push = AddButton(kPushStyle);
    // Linking returns a negative result for a null partner or when either side is not a radio
    // button, and a failed link forms no group.
    EXPECT_LT(radio->LinkRadio(nullptr), 0);
    EXPECT_LT(radio->LinkRadio(push), 0);
    EXPECT_LT(push->LinkRadio(radio), 0);
    EXPECT_EQ(radio->Group().Count(), 0);
}

TEST_F(ButtonTest, ADestroyedRadioButtonLeavesItsGroup)
{
    CMyButton* a = AddButton(kButtonRadio);
    // b has no parent, so unique_ptr decides when it is destroyed. Its destructor removes it from
    // a's group, and a group left with a single member counts 0.
    auto b = std::make_unique<CMyButton>();
    b->SetStyle(kButtonRadio);
    ASSERT_EQ(a->LinkRadio(b.get()), 0);
    b.reset();
    EXPECT_EQ(a->Group().Count(), 0);
    a->SetCheck(true); // the broadcast must not meet a dead member
    EXPECT_TRUE(a->IsChecked());
}

TEST_F(ButtonTest, ControlMessagesEnableShowAndCheck)
{
    CMyButton* button = AddButton(kToggleStyle);
    Show();
    // PostControlMessage only queues the message. SendControlMessage delivers it at once and
    // returns whether it was handled: kCtlEnable and kCtlShow with 0 disable and hide the button,
    // and a code the button does not handle returns false.
    PostControlMessage(button, kCtlCheck, 1, 0);
    EXPECT_FALSE(button->IsChecked()); // queued, not yet delivered
    QApplication::processEvents();
    EXPECT_TRUE(button->IsChecked());
    EXPECT_TRUE(SendControlMessage(button, kCtlEnable, 0, 0));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(SendControlMessage(button, kCtlShow, 0, 0));
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(SendControlMessage(button, 65541, 0, 0));
}

class ButtonBitmapTest : public ButtonTest {
protected:
    // Writes six 8x8 images named prefix0.bmp to prefix5.bmp, each a different hue, and skips the
    // file at index `missing`. It returns the program-form paths of all six, the skipped one
    // included; -1 writes every file.
    std::array<std::string, 6> WriteFrames(const std::string& prefix, int missing)
    {
        std::array<std::string, 6> paths;
        for (int i = 0; i < 6; ++i) {
            const std::string name = prefix + std::to_string(i) + ".bmp";
            if (i != missing)
                test::SaveImage(test::SolidImage(8, 8, QColor::fromHsv(i * 60, 255, 255)), folder.Path() / name);
            paths[static_cast<std::size_t>(i)] = folder.ProgramPath() + "\\" + name;
        }
        return paths;
    }
    test::ScratchFolder folder;
};

TEST_F(ButtonBitmapTest, SetBitmapsNeedsAllSixFiles)
{
    CMyButton* button = AddButton(kPushStyle);
    EXPECT_EQ(button->SetBitmaps(WriteFrames("full", -1)), 0);
    EXPECT_EQ(button->Images().Count(), 6);
    EXPECT_TRUE(button->Images().IsCurrentLoaded());
    EXPECT_EQ(button->Images().Current(), kFrameNormal);

    // One missing file makes SetBitmaps fail, and the button keeps no image, not even the five
    // that exist.
    EXPECT_LT(button->SetBitmaps(WriteFrames("gap", 3)), 0);
    EXPECT_EQ(button->Images().Count(), 0);
}

TEST_F(ButtonBitmapTest, ResetRestoresTheDefaultsOfAPoolButton)
{
    CMyButton* button = AddButton(kToggleStyle | kButtonRadio);
    CMyButton* other = AddButton(kButtonRadio);
    ASSERT_EQ(button->SetBitmaps(WriteFrames("full", -1)), 0);
    ASSERT_EQ(button->LinkRadio(other), 0);
    button->SetCheck(true);
    // Reset clears the check, the layout and the images, sets the key colour to kDefaultKeyColour,
    // and removes the button from its radio group, which leaves the partner without a group.
    button->Reset();
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(button->Layout(), 0u);
    EXPECT_EQ(button->Images().Count(), 0);
    EXPECT_EQ(button->Images().Transparency(), kDefaultKeyColour);
    EXPECT_EQ(other->Group().Count(), 0);
}

TEST_F(ButtonTest, CreationDefaults)
{
    // A new button is already created and starts with kDefaultButtonLayout,
    // kDefaultButtonImageFlags and kDisabledKeyColour as its transparency, which differs from the
    // key colour that Reset sets.
    CMyButton* button = AddButton(kPushStyle);
    EXPECT_TRUE(button->IsCreated());
    EXPECT_EQ(button->Layout(), kDefaultButtonLayout);
    EXPECT_EQ(button->Images().DrawFlags(), kDefaultButtonImageFlags);
    EXPECT_EQ(button->Images().Transparency(), kDisabledKeyColour);
}

TEST_F(ButtonTest, NoFocusStyleRefusesTheFocusExceptForGlyphButtons)
{
    // kButtonNoFocus gives a push button Qt::NoFocus, but a check box keeps Qt::StrongFocus, which
    // is also what a button without the bit gets.
    EXPECT_EQ(AddButton(kPushStyle | kButtonNoFocus)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(AddButton(kButtonCheckBox | kButtonNoFocus)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(AddButton(kPushStyle)->focusPolicy(), Qt::StrongFocus);
}

} // namespace
} // namespace quillon
