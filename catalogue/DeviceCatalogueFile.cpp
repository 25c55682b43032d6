/*
 * Reads the device catalogue text file line by line into DeviceCatalogue records. A line matching
 * a key selects what the following value lines set. Any other line is a value, applied to the
 * record at the current index. [ANZ] sizes the record list and resets the index, [NEXT] advances
 * it, and a function selector chooses which FunctionRecord the byte, range, divisor, text and
 * command values fill. Faults become data fault notes while reading goes on, so a damaged file
 * still yields what it can.
 */
#include "DeviceCatalogueFile.h"

#include "DataFaults.h"
#include "DeviceCatalogue.h"
#include "LineReader.h"
#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <charconv>
#include <cmath>

namespace quillon {
namespace {

// One record per type code and channel: more cannot mean anything, and a damaged count must not
// make the program reserve memory for millions of records.
constexpr long kMaxRecords = 256 * 8;

// The key in force decides how the value lines after it are read. None and NoValues both take no
// values, but differ in how a stray value line is told.
enum class Key {
    None,      // an unknown key: its values are ignored
    NoValues,  // a key whose value lines mean nothing ([NEXT], the function selectors)
    Count,
    TypeCode,
    Name,
    Flags,
    ChannelMask,
    Bytes,
    MaskOffset,
    MinMax,
    Divisor,
    Text,
    Command,
};

struct KeyName {
    std::string_view name;
    Key key;
};

// Each name is compared, ignoring case, with the whole line.
constexpr KeyName kKeys[] = {
    {"[ANZ]", Key::Count},          {"[TYP]", Key::TypeCode},      {"[NAME]", Key::Name},
    {"[FLAG]", Key::Flags},         {"[TYP_KANAL]", Key::ChannelMask}, {"[NEXT]", Key::NoValues},
    {"[SB_EB_SHIFT]", Key::Bytes},  {"[FI_OF]", Key::MaskOffset},  {"[MI_MA]", Key::MinMax},
    {"[DIV]", Key::Divisor},        {"[TEXT]", Key::Text},         {"[MSG_BUT]", Key::Command},
};

std::string Fault(std::string_view what, std::string_view line)
{
    // Only the prefix and the message are converted; the offending line is appended as it was
    // read.
    return Cp1252("Geräte - " + std::string(what)) + ":\n\"" + std::string(line) + "\"";
}

// Decimal as "%f" scans it: leading blanks, a sign, digits up to the first character that does
// not belong to the number.
bool ScanFloat(std::string_view text, float& value)
{
    // Tabs and blanks are skipped and a '+' is stepped over for from_chars. A '-' is read as a
    // sign, and text after the number is ignored, so "2.5 x" gives 2.5.
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return false;
    if (text[at] == '+')
        ++at;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return error == std::errc();
}

class CatalogueReader {
public:
    CatalogueReader(LineReader& lines, DeviceCatalogue& catalogue) : lines_(lines), catalogue_(catalogue) {}

    void Apply(const std::string& line)
    {
        // Keys are tried first, so a key line is never taken as a value.
        if (ApplyKey(line))
            return;
        // Any bracket marks the line as a key. After one that is unknown, values are dropped
        // silently until the next known key.
        if (line.find_first_of("[]") != std::string::npos) {
            NoteUnknownKey(line);
            key_ = Key::None;
            unknownKey_ = true;
            return;
        }
        ApplyValue(line);
    }

private:
    // A key is compared as the whole line: blanks around it make it unknown.
    static void NoteUnknownKey(const std::string& line)
    {
        const std::size_t first = line.find_first_not_of(" \t");
        const std::size_t last = line.find_last_not_of(" \t");
        const std::string trimmed = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        // For example, "  [TYP]" trims to a known key, so it is told as a key with blanks.
        if (trimmed != line && IsKey(trimmed))
            NoteDataFault(Fault("Schlüssel mit Leerzeichen wird nicht erkannt, seine Werte werden ignoriert", line));
        else if (IsBracketInData(trimmed))
            NoteBracketInData(Cp1252("Geräte"), line);
        else
            NoteDataFault(Fault("Unbekannter Schlüssel, seine Werte werden ignoriert", line));
    }

    static bool IsKey(std::string_view line)
    {
        for (int f = 0; f < kFunctionCount; ++f) {
            if (EqualsIgnoringCase(line, FunctionKey(f)))
                return true;
        }
        for (const KeyName& known : kKeys) {
            if (EqualsIgnoringCase(line, known.name))
                return true;
        }
        return false;
    }

    // True when the line is a known key; its key line takes effect at once.
    bool ApplyKey(const std::string& line)
    {
        // Function selectors are matched before the other keys. Selecting a function leaves the
        // record index where it is.
        for (int f = 0; f < kFunctionCount; ++f) {
            if (EqualsIgnoringCase(line, FunctionKey(f))) {
                function_ = f;
                Select(Key::NoValues);
                return true;
            }
        }
        for (const KeyName& known : kKeys) {
            if (!EqualsIgnoringCase(line, known.name))
                continue;
            // Once the index passes the last record, Current gives null and further values are
            // refused.
            if (known.name == "[NEXT]")
                ++index_;
            // Each [TYP_KANAL] first restores 0xFF. A value line that fails to read then leaves
            // all channels, not an earlier mask.
            if (known.key == Key::ChannelMask) {
                if (DeviceTypeRecord* record = Current())
                    record->channelMask = 0xFF;
            }
            Select(known.key);
            return true;
        }
        return false;
    }

    void Select(Key key)
    {
        key_ = key;
        unknownKey_ = false;
    }

    void ApplyValue(const std::string& line)
    {
        // unknownKey_ is set only with the note for an unknown key. Before any key at all, a value
        // line is still told.
        if (key_ == Key::None) {
            // The values of an unknown key were told with it.
            if (!unknownKey_)
                NoteDataFault(Fault("Zeile ohne Schlüssel wird ignoriert", line));
            return;
        }
        // Every value line after [NEXT] or a function selector is told on its own.
        if (key_ == Key::NoValues) {
            NoteDataFault(Fault("Zeile ohne Schlüssel wird ignoriert", line));
            return;
        }
        if (key_ == Key::Count) {
            ApplyCount(line);
            return;
        }
        // [ANZ] is handled before Current, because it must work while there are no records.
        DeviceTypeRecord* record = Current();
        if (record == nullptr) {
            // Told once: every further value has the same cause.
            if (!toldWithoutRecord_)
                NoteDataFault(Fault(catalogue_.Empty() ? "Wert ohne Datensatz wird ignoriert ([ANZ] fehlt oder ist 0)"
                                                       : "Wert nach dem letzten Datensatz wird ignoriert",
                                    line));
            toldWithoutRecord_ = true;
            return;
        }
        // The record's line is the line of its first value, used by the data check.
        if (record->line == 0)
            record->line = lines_.LineNumber();
        switch (key_) {
        case Key::TypeCode:
            ApplyHex(line, 2, [&](uint32_t v) { record->typeCode = static_cast<uint8_t>(v); });
            return;
        case Key::Name:
            ApplyHex(line, 8, [&](uint32_t v) { record->nameText = v; });
            return;
        case Key::Flags:
            ApplyHex(line, 8, [&](uint32_t v) { record->flags = v; });
            return;
        case Key::ChannelMask:
            ApplyHex(line, 2, [&](uint32_t v) { record->channelMask = static_cast<uint8_t>(v); });
            return;
        default:
            ApplyFunctionValue(*record, line);
            return;
        }
    }

    void ApplyCount(const std::string& line)
    {
        index_ = 0;
        toldWithoutRecord_ = false;
        // The index is reset even when the count is refused. A valid count replaces every record
        // read so far with defaults.
        const long count = ParseDecimalPrefix(line);
        if (count > kMaxRecords) {
            NoteDataFault(Fault("Anzahl zu groß", line));
            return;
        }
        if (count <= 0) {
            NoteDataFault(Fault("Keine gültige Anzahl", line));
            return;
        }
        catalogue_.records.assign(static_cast<std::size_t>(count), DeviceTypeRecord{});
    }

    void ApplyFunctionValue(DeviceTypeRecord& record, const std::string& line)
    {
        // function_ carries over across records, so a record's first function values go to the
        // function selected last, until a new selector comes.
        FunctionRecord& f = record.functions[static_cast<std::size_t>(function_)];
        if (f.line == 0)
            f.line = lines_.LineNumber();
        switch (key_) {
        case Key::Bytes:
            ApplyHex(line, 8, [&](uint32_t v) {
                // "03040004" gives first byte 3, last byte 4 and shift 4.
                f.firstByte = static_cast<uint8_t>(v >> 24);
                f.lastByte = static_cast<uint8_t>(v >> 16);
                f.shift = v & 0xFFFF;
            });
            return;
        case Key::MaskOffset:
            ApplyHex(line, 8, [&](uint32_t v) {
                // "00FF0000" gives mask 0xFF and offset 0.
                f.mask = v >> 16;
                f.offset = v & 0xFFFF;
            });
            return;
        case Key::MinMax:
            ApplyHex(line, 8, [&](uint32_t v) {
                // Both halves are unsigned 16-bit values, so the range lies within 0..65535:
                // "00000064" gives 0..100.
                f.minimum = static_cast<int32_t>(v >> 16);
                f.maximum = static_cast<int32_t>(v & 0xFFFF);
            });
            return;
        case Key::Divisor: {
            float divisor = 0.0f;
            // A divisor of 0 would show every value as infinite.
            if (!ScanFloat(line, divisor) || !std::isfinite(divisor) || divisor == 0.0f)
                NoteDataFault(Fault("Kein gültiger Teiler", line));
            else
                f.divisor = divisor;
            return;
        }
        case Key::Text:
            if (!IsHexText(line))
                NoteDataFault(Fault("Keine gültige Textnummer", line));
            // Kept even when not hexadecimal, so the texts after it keep their positions in the
            // value-to-text mapping.
            f.texts.push_back(line);
            return;
        case Key::Command:
            if (!IsHexText(line))
                NoteDataFault(Fault("Telegramm mit ungültigem Byte wird nie gesendet", line));
            else if (RemoveBlanks(line).size() > 2 * std::tuple_size_v<CommandBytes>)
                NoteDataFault(Fault("Telegramm zu lang, nur 12 Bytes werden gesendet", line));
            f.commands.push_back(line);
            return;
        default:
            return;
        }
    }

    template <typename Store>
    void ApplyHex(const std::string& line, std::size_t digits, Store store)
    {
        uint32_t value = 0;
        // The value is stored only when the field reads, so a bad line leaves the earlier value.
        if (ReadHexField(line, digits, value))
            store(value);
        else
            NoteDataFault(Fault("Keine gültige Hexzahl", line));
    }

    [[nodiscard]] DeviceTypeRecord* Current()
    {
        // Null before any [ANZ] and once [NEXT] has passed the last record.
        return index_ < catalogue_.records.size() ? &catalogue_.records[index_] : nullptr;
    }

    LineReader& lines_;
    DeviceCatalogue& catalogue_;
    Key key_ = Key::None;
    bool unknownKey_ = false;
    bool toldWithoutRecord_ = false;
    std::size_t index_ = 0;
    int function_ = 0; // the function selected last; [NEXT] and [ANZ] keep it
};

} // namespace

void ReadDeviceCatalogue(LineReader& reader, DeviceCatalogue& catalogue)
{
    CatalogueReader apply(reader, catalogue);
    std::string line;
    // The reader counts lines, so LineNumber gives each fault and record its line.
    while (reader.Next(line))
        apply.Apply(line);
}

int LoadDeviceCatalogue(std::string_view path, DeviceCatalogue& catalogue)
{
    // Only a file that will not open fails; faults inside it still return kOk. The catalogue is
    // not cleared first, so earlier records stay until an [ANZ].
    const FilePtr file = OpenFile(path, "rb");
    if (!file)
        return kFailed;
    LineReader reader(file.get(), path);
    ReadDeviceCatalogue(reader, catalogue);
    return kOk;
}

} // namespace quillon
