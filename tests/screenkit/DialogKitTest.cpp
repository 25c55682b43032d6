/*
 * Checks two dialog helpers. MessageEvent gives each tag type its own custom event type. A posted
 * event carries its message, wParam and lParam unchanged, and Receiver records only first-tag
 * events to show this. QuietKeysDialog accepts Return, Enter and Escape and stays open without a
 * result. A plain QDialog closing on Escape shows that this behaviour is the dialog's own.
 */
#include "MessageEvent.h"
#include "QuietKeysDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <vector>

namespace quillon {
namespace {

using FirstEvent = MessageEvent<struct FirstTag>;
using SecondEvent = MessageEvent<struct SecondTag>;

// Keeps the first-tag messages it is sent, and nothing else.
class Receiver : public QObject {
public:
    bool event(QEvent* event) override
    {
        // Every other event type, SecondEvent included, goes to the base handler and is not
        // recorded, so only one entry is expected.
        if (event->type() != FirstEvent::EventType())
            return QObject::event(event);
        const auto* message = static_cast<FirstEvent*>(event);
        received.push_back({message->Message(), message->WParam(), message->LParam()});
        return true;
    }

    struct Received {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    std::vector<Received> received;
};

TEST(MessageEventTest, EachTagIsATypeOfItsOwnAndAPostedMessageKeepsItsParameters)
{
    EXPECT_NE(FirstEvent::EventType(), SecondEvent::EventType());
    EXPECT_GE(FirstEvent::EventType(), QEvent::User);
    EXPECT_EQ(FirstEvent::EventType(), FirstEvent(1, 2, 3).type());

    Receiver receiver;
    QCoreApplication::postEvent(&receiver, new SecondEvent(7, 8, 9));
    // The values use more than 16 bits, all 32 bits and a negative number, so truncation or a sign
    // change of any parameter would show.
    QCoreApplication::postEvent(&receiver, new FirstEvent(65537, uintptr_t{0xFFFFFFFFu}, intptr_t{-5}));
    // sendPostedEvents delivers the queued events at once, without running an event loop.
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].message, 65537u);
    EXPECT_EQ(receiver.received[0].wParam, uintptr_t{0xFFFFFFFFu});
    EXPECT_EQ(receiver.received[0].lParam, intptr_t{-5});
}

struct KeyCase {
    const char* name;
    int key;
    bool swallowed; // accepted and the dialog stays open
};

class QuietKeysDialogTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QuietKeysDialogTest, ReturnEnterAndEscapeLeaveItOpen)
{
    const KeyCase& c = GetParam();
    QuietKeysDialog dialog;
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    // A QKeyEvent starts out accepted, so it is ignored first; only the dialog's own handling can
    // then accept it.
    press.ignore();
    QCoreApplication::sendEvent(&dialog, &press);
    EXPECT_EQ(press.isAccepted(), c.swallowed);
    EXPECT_TRUE(dialog.isVisible());
    // The result must still be Rejected, its starting value, with the dialog still shown.
    EXPECT_EQ(dialog.result(), QDialog::Rejected); // nothing decided
}

INSTANTIATE_TEST_SUITE_P(Keys, QuietKeysDialogTest,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return, true},
                                           KeyCase{"Enter", Qt::Key_Enter, true},
                                           KeyCase{"Escape", Qt::Key_Escape, true},
                                           KeyCase{"Letter", Qt::Key_A, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain dialog closes on Escape: the test above would pass on nothing.
TEST(QuietKeysDialogContrast, APlainDialogClosesOnEscape)
{
    QDialog dialog;
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace quillon
