#pragma once

#include <QFont>
#include <QString>

#include <array>

// The program's fourteen font slots. Liberation Sans and Liberation Serif have the metrics of the
// faces the screens were drawn for, so texts wrap where they always did.
namespace quillon {

inline constexpr int kFontSlotCount = 14;
inline constexpr int kDefaultFontSlot = 1; // pool defaults and the button text fallback

class FontTable {
public:
    // The one table of the process; built on first use, after the application object exists.
    static FontTable& Instance();

    // Font of slot 1..14; slot 6 and unknown slots give slot 1's font.
    [[nodiscard]] const QFont& Font(int slot);
    // Slot 6 is re-created from the values each time it is asked for; other slots ignore them.
    [[nodiscard]] const QFont& Font(int slot, const QString& face, int height, int weight);

private:
    FontTable();
    std::array<QFont, kFontSlotCount + 1> slots_;
    QFont requested_;
};

[[nodiscard]] const QFont& GetFont(int slot);

} // namespace quillon
