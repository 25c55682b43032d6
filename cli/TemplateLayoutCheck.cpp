/*
 * Checks the layout of the template while the data files are loaded. Every store reaches Stored in
 * order and is kept in `writes_`. `owner_` records, for each of the 0x10000 addresses, the index
 * of the last write that covered it. This lets Stored report an overlap at once, and later lets
 * Intact tell whether a write survived. CheckCityList must run after the load, when every write is
 * known; it walks each language's city index through Find. Every fault goes through Note, which
 * counts it for Found.
 */
#include "TemplateLayoutCheck.h"

#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "CountryBlocks.h"
#include "TextEncoding.h"

#include <cstdio>
#include <map>
#include <string>

namespace quillon::cli {
namespace {

// These are the info ids and the language-count position as the data stores them. A city index
// element is language * 256 + location, so language 1, location 118 is element 374.
constexpr uint32_t kLanguageCountPos = 4;
constexpr uint32_t kCityIndexId = 37;
constexpr uint32_t kLanguageNameId = 38;
constexpr uint32_t kCityNameId = 41;
constexpr uint64_t kCityIndexPerLanguage = 256;
constexpr int kFirstCity = 100;

// The end is inclusive: a write at 0x0100 with End() 0x0110 prints "0x0100..0x010F".
std::string Range(const TemplateWrite& write)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%04X..0x%04X", write.address, write.End() - 1);
    return text;
}

// "Staedte.txt:12": the file's own name is enough next to the path the report starts with.
std::string Where(const std::optional<ReadPosition>& where)
{
    if (!where)
        return "?";
    const std::size_t slash = where->path.find_last_of("\\/");
    return where->path.substr(slash == std::string::npos ? 0 : slash + 1) + ":" + std::to_string(where->line);
}

// Formats one unsigned value with a printf format into a 16-character buffer.
std::string Number(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "Land 2, Ort 3": the country block and the place in its list, counted from 1.
std::string InCountry(int location)
{
    // The place within the country is the location minus the country's first location, counted
    // from 1.
    const int country = CountryOfLocation(location);
    return "Land " + std::to_string(country) + ", Ort " + std::to_string(location - CountryOffset(country) + 1);
}

// "Standortnummer 118 (Land 2, Ort 3)"
std::string Place(int location)
{
    return "Standortnummer " + std::to_string(location) + " (" + InCountry(location) + ")";
}

} // namespace

// Every address starts with no owner. Addresses at or above 0x10000 lie outside `owner_`, so the
// loops skip them.
TemplateLayoutCheck::TemplateLayoutCheck() : owner_(0x10000, -1) {}

// The new write takes over every byte, overlap or not. A store over the same element is not an
// overlap. Each pair of (earlier write, new kind) is reported only once, so a write covering many
// bytes of one earlier write gives a single note.
void TemplateLayoutCheck::Stored(const TemplateWrite& write)
{
    const int index = static_cast<int>(writes_.size());
    writes_.push_back(write);
    for (uint32_t address = write.address; address < write.End() && address < owner_.size(); ++address) {
        const int earlier = owner_[address];
        owner_[address] = index;
        if (earlier < 0 || writes_[static_cast<std::size_t>(earlier)].SameElement(write))
            continue;
        if (!reported_.insert({earlier, write.infoId}).second)
            continue;
        const TemplateWrite& below = writes_[static_cast<std::size_t>(earlier)];
        Note(Cp1252("Speicher - Daten überlappen:\n") + write.what + " (" + Range(write) + Cp1252(") liegt über\n")
                 + below.what + " (" + Range(below) + ", " + Where(below.where) + ")",
             write.where);
    }
}

// The search runs from the back, so the newest store of an element wins. The pointer refers into
// `writes_` and can be invalidated by the next push_back in Stored.
const TemplateWrite* TemplateLayoutCheck::Find(uint32_t infoId, uint64_t element) const
{
    // The last store of an element is the one that counts.
    for (auto write = writes_.rbegin(); write != writes_.rend(); ++write)
        if (write->infoId == infoId && write->element == element)
            return &*write;
    return nullptr;
}

// The index comes from pointer arithmetic, so `write` must be an element of `writes_`, as Find
// returns. The write counts as intact only while it still owns every one of its bytes.
bool TemplateLayoutCheck::Intact(const TemplateWrite& write) const
{
    const int index = static_cast<int>(&write - writes_.data());
    for (uint32_t address = write.address; address < write.End() && address < owner_.size(); ++address)
        if (owner_[address] != index)
            return false;
    return true;
}

void TemplateLayoutCheck::CheckCityList(CSpeicherManager& manager)
{
    const CSpeicher* image = manager.templateImage();
    uint8_t languages = 0;
    // Without a template image, or when the language count cannot be read, the check says nothing.
    if (image == nullptr || manager.GetInfo(kLanguageCountPos, languages, CSpeicherManager::InfoDirection::Read) < 0)
        return;
    for (int language = 0; language < languages; ++language) {
        const std::string name = Cp1252("Städteliste - Sprache ") + std::to_string(language) + " ("
            + image->GetLanguageName(language) + "): ";
        std::map<unsigned, int> located; // city number -> the first location number naming it
        int missingFrom = -1;
        // The loop runs one step past the last location with a null entry, which is not counted as
        // missing, so that a run of missing locations reaching the end is still reported.
        for (int location = kFirstCity; location <= kLocationCount; ++location) {
            const TemplateWrite* entry = location < kLocationCount
                ? Find(kCityIndexId, language * kCityIndexPerLanguage + static_cast<uint64_t>(location))
                : nullptr;
            // An entry needs at least two bytes to hold a city number.
            const bool missing = location < kLocationCount && (entry == nullptr || entry->bytes.size() < 2);
            if (missing && missingFrom < 0)
                missingFrom = location;
            if (!missing && missingFrom >= 0) {
                NoteMissing(language, name, missingFrom, location - 1);
                missingFrom = -1;
            }
            if (missing || entry == nullptr)
                continue;
            // The city number is little-endian: bytes 0x12 0x34 give 0x3412.
            const unsigned city = entry->bytes[0] | (unsigned{entry->bytes[1]} << 8);
            const TemplateWrite* cityName = Find(kCityNameId, city);
            // A city counts only if its name was stored, not stored over later, and does not start
            // with a zero byte.
            if (cityName == nullptr || !Intact(*cityName) || cityName->bytes.empty() || cityName->bytes[0] == 0) {
                Note(name + Place(location) + " nennt die Stadt " + Number("%04X", city)
                         + Cp1252(", die die Städteliste nicht enthält"),
                     entry->where);
                continue;
            }
            // emplace keeps the first location for each city, so a repeat is reported against that
            // first location.
            const auto [first, fresh] = located.emplace(city, location);
            if (!fresh)
                Note(name + Place(location) + " nennt dieselbe Stadt " + Number("%04X", city) + " wie "
                         + Place(first->second),
                     entry->where);
        }
    }
}

void TemplateLayoutCheck::NoteMissing(int language, const std::string& prefix, int from, int to)
{
    // The language file is to blame as a whole: it lacks the lines.
    std::optional<ReadPosition> file;
    if (const TemplateWrite* named = Find(kLanguageNameId, static_cast<uint64_t>(language)); named && named->where)
        file = ReadPosition{named->where->path, 0};
    const std::string places = from == to ? Place(from) + " hat"
                                          : "Standortnummern " + std::to_string(from) + ".." + std::to_string(to)
            + " (" + InCountry(from) + " bis " + InCountry(to) + ") haben";
    Note(prefix + places + " keine Stadt", file);
}

void TemplateLayoutCheck::Note(const std::string& text, const std::optional<ReadPosition>& where)
{
    // The count rises for every note, with or without a position, and Found reports it.
    ++found_;
    if (where)
        NoteDataFault(text, *where);
    else
        NoteDataFault(text);
}

} // namespace quillon::cli
