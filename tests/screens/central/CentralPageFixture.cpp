/*
 * Gives the central-unit page tests their handles on the window. Controls come from the dialog's
 * shared control pools, by the index in which the page claimed them. User actions are replayed as
 * mouse clicks and key events, each followed by ProcessEvents, so every check sees the window
 * after it has reacted. Image values are read from the memory manager's current image.
 * OpenOnSample must run before any control accessor or action, because they all go through dialog.
 */
#include "CentralPageFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "Paths.h"
#include "ScreenMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quillon::test {

void CentralPageFixture::OpenOnSample()
{
    LoadSample();
    Open({}, false);
}

void CentralPageFixture::Refresh()
{
    // ProcessEvents lets the posted state-changed message be delivered, so the page has shown the
    // image anew before the test looks.
    dialog->Post(MSG_STATE_CHANGED, 0, 0);
    ProcessEvents();
}

CSpeicherManager& CentralPageFixture::Memory()
{
    return SpeicherManager();
}

CMyButton* CentralPageFixture::CheckBox(int index) const
{
    return dialog->Pools().buttonsA.At(index);
}

QComboBox* CentralPageFixture::Combo(int index) const
{
    return dialog->Pools().combos.At(index);
}

QTimeEdit* CentralPageFixture::TimePicker() const
{
    return dialog->Pools().dateTimes.At(0);
}

QLineEdit* CentralPageFixture::Edit() const
{
    return dialog->Pools().edits.At(0);
}

QTreeWidget* CentralPageFixture::List() const
{
    return dialog->Pools().lists.At(0);
}

QTreeWidget* CentralPageFixture::Tree() const
{
    return dialog->Pools().tree.At(0);
}

void CentralPageFixture::Toggle(CMyButton* box)
{
    // The click point is 6 pixels from the left edge at half the button's height, e.g. (6, 10) for
    // a box 20 pixels high.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ProcessEvents();
}

void CentralPageFixture::Type(QLineEdit* edit, const QString& text)
{
    // The test library's key clicks know only ASCII: a key event carries any character as its text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
    ProcessEvents();
}

void CentralPageFixture::TypeOver(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // Focus first, so the key clicks reach the edit as the user's would; Ctrl+A then Delete
    // empties it, so Type starts from no text.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    Type(edit, text);
}

void CentralPageFixture::Leave(const std::string& way)
{
    // Any string other than "tab" or "back" leaves by the next button.
    if (way == "tab")
        QTest::mouseClick(dialog->TabButton(0), Qt::LeftButton);
    else if (way == "back")
        QTest::mouseClick(dialog->BackButton(), Qt::LeftButton);
    else
        QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
    ProcessEvents();
}

uint8_t CentralPageFixture::OptionByte()
{
    uint8_t byte = 0;
    // Reads one byte at offset 48 of the current image; the read must return 0, otherwise the test
    // is marked failed and the byte is returned as it then stands.
    EXPECT_EQ(Memory().ReadCurrent(48, 1, &byte), 0);
    return byte;
}

} // namespace quillon::test
