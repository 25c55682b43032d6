#pragma once

#include "TransferFixture.h"

#include <string>

class QComboBox;
class QLineEdit;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {
class CSpeicherManager;
}

namespace quillon::test {

// The window on the sample configuration of the data folder, for the pages that edit the
// current image; the controls are worked as the user works them.
class CentralPageFixture : public TransferFixture {
public:
    // Loads the sample into the current image and opens the window (no link needed).
    void OpenOnSample();
    // The active screen, as the page class.
    template <class Page>
    [[nodiscard]] Page& Active() const
    {
        return *static_cast<Page*>(dialog->ActiveScreen());
    }
    // The page shows the image anew, as after a change of the window's state.
    void Refresh();

    [[nodiscard]] static CSpeicherManager& Memory();
    // Pool controls in the order the pages claim them.
    [[nodiscard]] CMyButton* CheckBox(int index) const;
    [[nodiscard]] QComboBox* Combo(int index) const;
    [[nodiscard]] QTimeEdit* TimePicker() const;
    [[nodiscard]] QLineEdit* Edit() const;
    [[nodiscard]] QTreeWidget* List() const;
    [[nodiscard]] QTreeWidget* Tree() const;

    // The user's actions.
    void Toggle(CMyButton* box);
    // Types the text at the edit's caret, a key press per character (umlauts too).
    void Type(QLineEdit* edit, const QString& text);
    // Replaces the edit's text by typing, as the user does after selecting all.
    void TypeOver(QLineEdit* edit, const QString& text);
    // Leaves the page: "tab" (tab 0), "back" or "next".
    void Leave(const std::string& way);

    // Option flag byte 0 of the current image.
    [[nodiscard]] static uint8_t OptionByte();
    // UTF-8 text of a control, for messages.
    [[nodiscard]] static std::string Utf8(const QString& text) { return text.toStdString(); }
};

} // namespace quillon::test
