// The loader of one language file: the language's name and postcode label, its city index, its
// names and its display texts, stored as the next language of the template.
#include "CSpeicherManager.h"

#include "DataFaults.h"
#include "LanguageCount.h"
#include "LineReader.h"
#include "LoaderFile.h"
#include "MessageSink.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <string>

namespace quillon {
namespace {

constexpr uint32_t kLanguageCountPos = 4;
constexpr uint32_t kNamesId = 42;
constexpr uint32_t kTextsId = 43;
constexpr std::size_t kShortestLine = 3;
constexpr std::size_t kTextColumn = 3;

enum Section : int { kCityIndex, kNames, kTexts, kLanguageName, kPostcodeLabel };

std::string Quoted(std::string_view text)
{
    return ":\n\"" + std::string(text) + "\"";
}

bool Fail(std::string_view text)
{
    ShowError("Sprache - " + std::string(text));
    return false;
}

// Collects the lines of one file into the template for one language number.
class LanguageFile {
public:
    LanguageFile(CSpeicherManager& manager, uint32_t language) : manager_(manager), language_(language) {}

    // One cleaned line; false after its message.
    bool Apply(const std::string& line)
    {
        const int kind = ClassifyLine(line, {"[STADTINDEX]", "[NAME]", "[TEXT]", "[LANGUAGE_NAME]", "[LANGUAGE_PLZ]"});
        if (kind != kDataLine) {
            if (IsBracketInData(line) && section_ >= 0)
                NoteBracketInData("Sprache", line);
            section_ = kind;
            return true;
        }
        if (line.size() < kShortestLine)
            return Fail("Konnte Zeile nicht decodieren" + Quoted(line));
        uint32_t index = 0;
        const bool indexIsHex = ReadHexField(std::string_view(line).substr(0, 2), 2, index);
        const std::string text = line.substr(kTextColumn);
        // The index places a city or a text; the name and label sections do not use it.
        if (!indexIsHex && (section_ == kCityIndex || section_ == kNames || section_ == kTexts))
            return Fail(Cp1252("Keine gültige Hexzahl") + Quoted(line));
        switch (section_) {
        case kCityIndex:
            return Succeeded(manager_.GetStadtIndex(language_, index, text))
                || Fail("Konnte TextIndex nicht speichern" + Quoted(text));
        case kNames:
            return Succeeded(manager_.GetText(language_, kNamesId, index, text))
                || Fail("Konnte Name nicht speichern" + Quoted(text));
        case kTexts:
            return Succeeded(manager_.GetText(language_, kTextsId, index, text))
                || Fail("Konnte Text nicht speichern" + Quoted(text));
        case kLanguageName: name_ = text; return true;
        case kPostcodeLabel: label_ = text; return true;
        default: return true; // outside the known sections
        }
    }

    // The name and the label, stored once the whole file is read.
    bool Finish()
    {
        if (name_.empty())
            return Fail("Kein Sprachenname angegeben" + Quoted(name_));
        if (Failed(manager_.GetSprache(language_, name_)))
            return Fail("Konnte Sprachenname nicht speichern" + Quoted(name_));
        if (label_.empty())
            return Fail(Cp1252("Keine Bezeichnung für angegeben") + Quoted(label_));
        if (Failed(manager_.GetPLZSprache(language_, label_)))
            return Fail("Konnte PLZ-Bezeichnung nicht speichern" + Quoted(label_));
        return true;
    }

private:
    CSpeicherManager& manager_;
    uint32_t language_;
    int section_ = kUnknownSection; // lines before the first section are ignored
    std::string name_;
    std::string label_;
};

} // namespace

int CSpeicherManager::LoadSprache(std::string_view path)
{
    const FilePtr file = OpenLoaderFile(path, "Sprache");
    if (!file || !LoaderDesignReady(CentralDesign(), "Sprache"))
        return kFailed;
    // The count of languages already loaded lives in the template; it numbers this one.
    uint8_t count = 0;
    if (Failed(GetInfo(kLanguageCountPos, count, InfoDirection::Read)))
        return kFailed;
    if (count > kLanguageCount) {
        Fail("Anzahl Sprachen fehlerhaft");
        return kFailed;
    }
    if (count == kLanguageCount) {
        Fail(Cp1252("Maximale Anzahl Sprachen erreicht\nKeine weitere möglich"));
        return kFailed;
    }

    LanguageFile language(*this, count);
    LineReader reader(file.get(), path);
    std::string line;
    while (reader.Next(line))
        if (!language.Apply(line))
            return kFailed;
    if (!language.Finish())
        return kFailed;
    ++count;
    return GetInfo(kLanguageCountPos, count, InfoDirection::Write);
}

} // namespace quillon
