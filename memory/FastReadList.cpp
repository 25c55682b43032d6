/*
 * Reads fast-read files into the caller's lists of address ranges and decodes their entries later.
 * LoadFastReadFile clears the lists and checks the design. It then treats each line holding a
 * bracket as a section switch and passes the data lines of a known section through
 * CheckFastReadLine. Accepted lines are kept as their raw 16-character text. GetFastReadEntry
 * turns a kept entry back into a start and a count when a caller walks the list by index.
 */
#include "FastReadList.h"

#include "DataFaults.h"
#include "LineReader.h"
#include "LoaderFile.h"
#include "MessageSink.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

namespace quillon {
namespace {

// An entry is exactly 8 start digits followed by 8 count digits, and its length is checked before
// any digit is read.
constexpr std::size_t kEntryLength = 16;
constexpr std::size_t kFieldDigits = 8;
constexpr uint64_t kImageEnd = 0x10000;

uint32_t StartOf(std::string_view entry)
{
    return ParseHexField(entry.substr(0, kFieldDigits), kFieldDigits);
}

uint32_t CountOf(std::string_view entry)
{
    return ParseHexField(entry.substr(kFieldDigits, kFieldDigits), kFieldDigits);
}

void Reject(std::string_view faultName, std::string_view reason)
{
    // Each reason carries its own trailing newline, so an empty reason puts the closing sentence
    // straight under the first line.
    ShowError(std::string(faultName) + " - Datensatz fehlerhaft.\n" + Cp1252(reason) + "Daten werden ignoriert.");
}

// The section a section line starts, or null for a line that ends every section.
const FastReadSection* SectionFor(std::string_view line, std::span<const FastReadSection> sections)
{
    for (const FastReadSection& section : sections)
        if (EqualsIgnoringCase(line, section.key))
            return &section;
    return nullptr;
}

} // namespace

bool CheckFastReadLine(std::string_view line, std::string_view faultName)
{
    if (line.size() != kEntryLength) {
        Reject(faultName, "");
        return false;
    }
    // Besides being hex text, each 8-digit half must hold something other than blanks.
    if (!IsHexText(line) || RemoveBlanks(line.substr(0, kFieldDigits)).empty()
        || RemoveBlanks(line.substr(kFieldDigits)).empty()) {
        Reject(faultName, "Keine gültige Hexzahl.\n");
        return false;
    }
    const uint32_t start = StartOf(line);
    if (start >= kImageEnd) {
        Reject(faultName, "Startadresse liegt außerhalb erlaubten Bereiches.\n");
        return false;
    }
    const uint32_t count = CountOf(line);
    if (count >= kImageEnd) {
        Reject(faultName, "Anzahl liegt außerhalb erlaubten Bereiches.\n");
        return false;
    }
    // Widened to 64 bits so the sum cannot wrap: start 0xFFF0 with count 0x10 ends exactly at
    // 0x10000 and passes, while count 0x11 fails.
    if (uint64_t{start} + count > kImageEnd) {
        Reject(faultName, "Zu lesender Bereich ist ungültig.\n");
        return false;
    }
    return true;
}

int LoadFastReadFile(std::string_view path, std::string_view fileName, DesignState design,
                     std::span<const FastReadSection> sections)
{
    const FilePtr file = OpenLoaderFile(path, fileName);
    if (!file)
        return kFailed;
    // The lists are cleared before the design check, so a load that fails there still leaves them
    // empty.
    for (const FastReadSection& section : sections)
        section.entries->clear();
    if (!LoaderDesignReady(design, fileName))
        return kFailed;

    const FastReadSection* current = nullptr;
    LineReader reader(file.get(), path);
    std::string line;
    while (reader.Next(line)) {
        // Any line with a bracket switches the section. A bracket line that matches no key sets
        // current to null, so the lines after it are dropped until a known section starts.
        if (line.find_first_of("[]") != std::string::npos) {
            if (current != nullptr && IsBracketInData(line))
                NoteBracketInData(fileName, line);
            current = SectionFor(line, sections);
            continue;
        }
        // Lines before the first known section are dropped silently. Only lines that pass every
        // check reach the list.
        if (current != nullptr && CheckFastReadLine(line, current->faultName))
            current->entries->push_back(line);
    }
    for (const FastReadSection& section : sections)
        if (section.entries->empty())
            ShowError(std::string(section.emptyName) + Cp1252(" - Keine Daten angegeben. Keine Optimierung möglich."));
    return kOk;
}

int GetFastReadEntry(const std::vector<std::string>& entries, int index, uint32_t& start, uint32_t& count)
{
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return kFailed;
    const std::string& entry = entries[static_cast<std::size_t>(index)];
    // The length is checked again so that a shorter string never has its two digit fields cut
    // short.
    if (entry.size() != kEntryLength)
        return kFailed;
    start = StartOf(entry);
    count = CountOf(entry);
    return kOk;
}

} // namespace quillon
