/*
 * Checks every record of a read catalogue against the common texts of each given language.
 * CatalogueCheck tells each fault through NoteDataFault with the catalogue path and the line of
 * the record or function, and counts them. CheckDeviceCatalogue runs one check over all records in
 * file order and returns that count.
 */
#include "DeviceCatalogueCheck.h"

#include "DataFaults.h"
#include "DeviceCatalogue.h"
#include "ScreenDescription.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <cstdio>

namespace quillon {
namespace {

bool HasText(const ScreenDescription& texts, int object, uint32_t number)
{
    const ScreenObject* record = texts.GetObject(object);
    // A text counts as present when its number indexes the object's text list; a missing object
    // has none.
    return record != nullptr && number < record->texts.size();
}

std::string TypeLabel(const DeviceTypeRecord& record)
{
    char label[48];
    // Type code and channel mask as two hexadecimal digits each; snprintf truncates anything past
    // the buffer.
    std::snprintf(label, sizeof label, "Typ %02X Kanalmaske %02X", record.typeCode, record.channelMask);
    return label;
}

class CatalogueCheck {
public:
    explicit CatalogueCheck(std::string_view path) : path_(path) {}

    void CheckRecord(const DeviceTypeRecord& record, std::span<const LanguageTexts> languages)
    {
        for (const LanguageTexts& language : languages) {
            // A language without common texts (null) is passed over, here and for the value texts.
            if (language.commonTexts != nullptr && !HasText(*language.commonTexts, kTypeNamesObject, record.nameText))
                Note(TypeLabel(record) + ": Name " + std::to_string(record.nameText) + " fehlt in Objekt 5 von \""
                         + language.path + "\"",
                     record.line);
        }
        for (int f = 0; f < kFunctionCount; ++f) {
            const FunctionRecord& function = record.functions[static_cast<std::size_t>(f)];
            // A function without texts shows no value: its commands are all it has.
            if (!FunctionEnabled(record.flags, f) || function.texts.empty())
                continue;
            // The reader sets the function's line at its first value; a function never given one
            // falls back to the record's line.
            const int line = function.line != 0 ? function.line : record.line;
            const std::string label = TypeLabel(record) + " " + std::string(FunctionKey(f));
            // The texts are still checked after this note, so one function can give several notes.
            if (!CanReadValue(function))
                Note(label + ": Wert nicht lesbar (Bytes nach 12 oder Minimum gleich Maximum)", line);
            for (const std::string& text : function.texts) {
                // Each text is checked in every language, so one number missing from three
                // languages gives three notes.
                const uint32_t number = ParseHex32(text);
                for (const LanguageTexts& language : languages) {
                    if (language.commonTexts != nullptr && !HasText(*language.commonTexts, kValueTextsObject, number))
                        Note(label + ": Text " + std::to_string(number) + " fehlt in Objekt 6 von \"" + language.path
                                 + "\"",
                             line);
                }
            }
        }
    }

    [[nodiscard]] int Found() const { return found_; }

private:
    void Note(const std::string& text, int line)
    {
        // Every note is counted, and Found returns the total.
        ++found_;
        NoteDataFault(Cp1252("Geräte - ") + text, {path_, line});
    }

    std::string path_;
    int found_ = 0;
};

} // namespace

int CheckDeviceCatalogue(const DeviceCatalogue& catalogue, std::string_view path,
                         std::span<const LanguageTexts> languages)
{
    CatalogueCheck check(path);
    for (const DeviceTypeRecord& record : catalogue.records)
        check.CheckRecord(record, languages);
    return check.Found();
}

} // namespace quillon
