/*
 * Parses a screen description file line by line into numbered objects. A bracketed key switches
 * the current section. Heading and screen-flag lines set fields of the description itself, while
 * an object-number line selects the object that later text, bitmap, position, flag, font and
 * tooltip lines fill. Lines under an unknown key are skipped. The getters then read the objects
 * back, and texts and tooltips have their backslash-n turned into line breaks.
 */
#include "ScreenDescription.h"

#include "DataFaults.h"
#include "LineReader.h"
#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace quillon {

namespace {

// Order of the keys handed to ClassifyLine.
enum Section : int {
    kHeading,
    kScreenFlag,
    kObjectNumber,
    kText,
    kBitmap,
    kPosition,
    kFlag,
    kFont,
    kTooltip,
    kIgnored, // after a bracketed line that is no key
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One "%d" field: leading white space, an optional sign, at least one digit. Numbers that do not
// fit 32 bits count as malformed.
bool ReadInt(std::string_view& text, int32_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // from_chars accepts no plus sign, so a plus is stepped over here; it is kept before a minus,
    // so "+-5" still fails, as does a lone "+".
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-')
        ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc())
        return false;
    // Drops everything up to the end of the number, so the next call starts at the following
    // field.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Four integers separated by white space; anything after the fourth is ignored.
bool ParsePosition(std::string_view text, ScreenRect& rect)
{
    std::array<int32_t, 4> values{};
    for (int32_t& value : values)
        if (!ReadInt(text, value))
            return false;
    // rect is written only once all four values are read, so a failed parse leaves it unchanged;
    // "10 20 110 60" gives left 10, top 20, right 110, bottom 60.
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

// A flag's digits as the program always read them; digits that are none are told to the data check,
// since they count as 0.
uint32_t FlagFrom(std::string_view line)
{
    // Only the first eight non-blank characters are tested, the width of a 32-bit hex value; the
    // returned value still comes from ParseHex32 on the whole line.
    const std::string digits = RemoveBlanks(line).substr(0, 8);
    if (digits.empty() || !IsHexText(digits))
        NoteDataFault(Cp1252("Screen - Keine gültige Hexzahl:\n\"") + std::string(line) + "\"");
    return ParseHex32(line);
}

std::string WithLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash as the last character is copied as it is; the file text A, backslash, n, B
        // becomes A, line break, B.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

std::string ScreenDescription::FilePath(std::string_view folder, int screenNumber)
{
    // The sensor screens and the extra screens of one variant have files of their own, numbered
    // from 1 within their range.
    const char* prefix = "Screen";
    int fileNumber = screenNumber;
    if (screenNumber >= 9 && screenNumber <= 18) {
        prefix = "ScreenUWS";
        fileNumber = screenNumber - 8;
    } else if (screenNumber >= 19 && screenNumber <= 24) {
        prefix = "ScreenGER";
        fileNumber = screenNumber - 18;
    }
    char name[32];
    // %.3d pads to three digits: screen 1 gives Screen001.dat, 12 gives ScreenUWS004.dat and 20
    // gives ScreenGER002.dat.
    std::snprintf(name, sizeof name, "%s%.3d.dat", prefix, fileNumber);
    return JoinPath(folder, name);
}

int ScreenDescription::Load(std::string_view folder, int screenNumber, int count)
{
    return LoadPath(FilePath(folder, screenNumber), screenNumber, count);
}

int ScreenDescription::Load(std::string_view folder, std::string_view fileName, int screenNumber, int count)
{
    return LoadPath(JoinPath(folder, fileName), screenNumber, count);
}

int ScreenDescription::LoadPath(const std::string& path, int screenNumber, int count)
{
    // Set before the count and open checks, so even a failed load reports the new number and count
    // and leaves no objects from an earlier load.
    screenNumber_ = screenNumber;
    count_ = count;
    linesRead_ = 0;
    objects_.clear();
    if (count < 0)
        return kFailed;

    const FilePtr file = OpenFile(path, "r");
    if (!file)
        return kFailed;
    // Sized before reading, because an object number picks its entry by index; numbers outside
    // 0..count-1 are not stored.
    objects_.resize(static_cast<std::size_t>(count));

    LineReader reader(file.get(), path);
    std::string line;
    // Lines before any key count as headings.
    int section = kHeading;
    ScreenObject* current = nullptr;
    while (reader.Next(line)) {
        ++linesRead_;
        const int kind = ClassifyLine(line, {"[UBERSCHRIFT]", "[SCREEN_FLAG]", "[OBJEKT_NR]", "[TEXT]", "[BITMAP]",
                                             "[POSITION]", "[FLAG]", "[FONT]", "[TOOLTIP]"});
        // A non-negative kind is the key's position in the list, which matches the Section order.
        if (kind >= 0) {
            section = kind;
            continue;
        }
        if (kind == kUnknownSection) {
            // A bracketed data line is noted only when it follows a known section, so a run of
            // unknown keys gives at most one note.
            if (section != kIgnored && IsBracketInData(line))
                NoteBracketInData("Screen", line);
            section = kIgnored;
            continue;
        }
        switch (section) {
        case kHeading:
            (heading1_.empty() ? heading1_ : heading2_) = line;
            break;
        case kScreenFlag:
            screenFlag_ = FlagFrom(line);
            break;
        case kObjectNumber: {
            const long number = ParseDecimalPrefix(line);
            // An out-of-range number clears current, so the lines under it are read but stored
            // nowhere until the next valid object number.
            current = (number >= 0 && number < count) ? &objects_[static_cast<std::size_t>(number)] : nullptr;
            break;
        }
        default:
            break;
        }
        // Lines before any object number, and those after a rejected one, end here.
        if (current == nullptr)
            continue;
        switch (section) {
        case kText:
            current->texts.push_back(line);
            // The file line is stored beside each text, so the data check can point at it.
            current->textLines.push_back(reader.LineNumber());
            break;
        case kBitmap:
            current->bitmaps.push_back(line);
            current->bitmapLines.push_back(reader.LineNumber());
            break;
        case kPosition:
            if (!ParsePosition(line, current->position)) {
                NoteDataFault("Screen - Konnte Position nicht decodieren:\n\"" + line + "\"");
                return kFailed;
            }
            break;
        case kFlag:
            current->flag = FlagFrom(line);
            break;
        case kFont:
            current->font = line;
            break;
        case kTooltip:
            current->tooltip = line;
            current->tooltipLine = reader.LineNumber();
            break;
        default:
            break;
        }
    }
    // Missing keys or objects do not fail a load; only a negative count, a file that does not open
    // or a bad position return kFailed.
    return kOk;
}

void ScreenDescription::Release()
{
    objects_.clear();
    heading1_.clear();
    heading2_.clear();
}

const ScreenObject* ScreenDescription::GetObject(int object) const
{
    // Also null while nothing is loaded, since objects_ is empty then.
    if (object < 0 || static_cast<std::size_t>(object) >= objects_.size())
        return nullptr;
    return &objects_[static_cast<std::size_t>(object)];
}

std::string ScreenDescription::GetText(int object, int line) const
{
    const ScreenObject* record = GetObject(object);
    if (record == nullptr)
        return "Error";
    if (line < 0 || static_cast<std::size_t>(line) >= record->texts.size())
        return {};
    return WithLineBreaks(record->texts[static_cast<std::size_t>(line)]);
}

std::string ScreenDescription::GetBitmap(int object, int line) const
{
    const ScreenObject* record = GetObject(object);
    if (record == nullptr || line < 0 || static_cast<std::size_t>(line) >= record->bitmaps.size())
        return {};
    return record->bitmaps[static_cast<std::size_t>(line)];
}

std::string ScreenDescription::GetTooltip(int object) const
{
    const ScreenObject* record = GetObject(object);
    return record == nullptr ? std::string() : WithLineBreaks(record->tooltip);
}

const std::string& ScreenDescription::GetHeading(int which) const
{
    return which != 0 ? heading2_ : heading1_;
}

} // namespace quillon
