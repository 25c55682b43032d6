/*
 * Builds the slot fonts once, in a process-wide table, from a constant spec per slot, and hands
 * them out by slot number. Slot 6 is handled apart: the four-argument Font rebuilds it into one
 * shared member from a requested face, height and weight, mapping common Windows faces onto the
 * Liberation families. That member is overwritten on every such call, so a reference from an
 * earlier call sees the newest request. GetFont is the shortcut to the table's plain slot lookup.
 */
#include "FontTable.h"

#include <QFontMetrics>

#include <cmath>

namespace quillon {

namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";

struct SlotSpec {
    const char* face;
    int height;     // character height in pixels
    int width;      // average character width in pixels, 0 = the face's own
    QFont::Weight weight;
};

// Index = slot; slot 0 and 6 are unused.
constexpr std::array<SlotSpec, kFontSlotCount + 1> kSlots{{
    {kSans, 12, 0, QFont::Normal},
    {kSans, 12, 0, QFont::Normal},
    {kSans, 13, 0, QFont::Bold},
    {kSans, 9, 0, QFont::Normal},
    {kSans, 17, 0, QFont::Bold},
    {kSans, 27, 0, QFont::Bold},
    {kSans, 12, 0, QFont::Normal},
    {kSans, 60, 0, QFont::Bold},
    {kSans, 35, 15, QFont::Medium},
    {kSans, 20, 10, QFont::Normal},
    {kSans, 1, 0, QFont::Medium},
    {kSerif, 80, 0, QFont::Bold},
    {kSerif, 35, 0, QFont::Normal},
    {kSerif, 35, 0, QFont::Bold},
    {kSerif, 30, 0, QFont::Normal},
}};

QFont MakeFont(const QString& face, int height, int width, QFont::Weight weight)
{
    QFont font(face);
    // The height is raised to at least 1, so a zero or negative height still gives a valid pixel
    // size.
    font.setPixelSize(std::max(1, height));
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (width > 0) {
        // A fixed character width narrows or widens the face around its natural width.
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, 4000));
    }
    return font;
}

// Maps a numeric weight onto three steps: 700 and up is bold, 500 to 699 is medium, anything lower
// is normal.
QFont::Weight WeightFromNumber(int weight)
{
    if (weight >= 700)
        return QFont::Bold;
    if (weight >= 500)
        return QFont::Medium;
    return QFont::Normal;
}

} // namespace

FontTable& FontTable::Instance()
{
    // A function-local static, so it is built on the first call and its initialisation is
    // thread-safe in C++11.
    static FontTable table;
    return table;
}

FontTable::FontTable()
{
    // Slots 0 and 6 are built too, so every index of slots_ holds a valid font.
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const SlotSpec& spec = kSlots[slot];
        slots_[slot] = MakeFont(QString::fromLatin1(spec.face), spec.height, spec.width, spec.weight);
    }
}

const QFont& FontTable::Font(int slot)
{
    // Slot 0, slot 6 and out-of-range numbers fall back to the default slot rather than failing.
    if (slot < 1 || slot > kFontSlotCount || slot == 6)
        return slots_[kDefaultFontSlot];
    return slots_[static_cast<std::size_t>(slot)];
}

const QFont& FontTable::Font(int slot, const QString& face, int height, int weight)
{
    if (slot != 6)
        return Font(slot);
    // Windows faces asked for by name map onto their metric twins.
    QString family = face;
    if (face.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0 ||
        face.compare(QStringLiteral("Helvetica"), Qt::CaseInsensitive) == 0)
        family = QString::fromLatin1(kSans);
    else if (face.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0)
        family = QString::fromLatin1(kSerif);
    // A negative height is taken by its magnitude.
    requested_ = MakeFont(family, std::abs(height), 0, WeightFromNumber(weight));
    return requested_;
}

const QFont& GetFont(int slot)
{
    return FontTable::Instance().Font(slot);
}

} // namespace quillon
