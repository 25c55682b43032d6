// The loaders of the default, city and fast-read files of the central unit.
#include "CSpeicherManager.h"

#include "DefaultFile.h"
#include "FastReadList.h"
#include "LineReader.h"
#include "LoaderFile.h"
#include "MessageSink.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <string>

namespace quillon {
namespace {

// Each line holds a four-digit hex city number, then the name from column 5 onward, so column 4 is
// a separator that is never checked: "0043 Name" stores "Name" as city 0x43.
constexpr std::size_t kCityNumberDigits = 4;
constexpr std::size_t kCityNameColumn = 5;

} // namespace

// Each entry of the default file goes through the shared default-file reader to GetData, the store
// that takes an InfoId, an element index and hex text.
int CSpeicherManager::LoadDefault(std::string_view path)
{
    static constexpr DefaultFileKind kKind{"Default", "default", &CSpeicherManager::GetData};
    return ReadDefaultFile(*this, kKind, CentralDesign(), path);
}

int CSpeicherManager::LoadCity(std::string_view path)
{
    // Both helpers show their own message, so a failure here returns without further text.
    const FilePtr file = OpenLoaderFile(path, "City");
    if (!file || !LoaderDesignReady(CentralDesign(), "City"))
        return kFailed;
    LineReader reader(file.get(), path);
    std::string line;
    while (reader.Next(line)) {
        // A line of exactly five characters passes and stores an empty name.
        if (line.size() < kCityNameColumn) {
            ShowError("Stadt - Konnte Zeile nicht decodieren:\n\"" + line + "\"");
            return kFailed;
        }
        uint32_t number = 0;
        if (!ReadHexField(std::string_view(line).substr(0, kCityNumberDigits), kCityNumberDigits, number)) {
            ShowError(Cp1252("Stadt - Keine gültige Hexzahl:\n\"") + line + "\"");
            return kFailed;
        }
        const std::string name = line.substr(kCityNameColumn);
        // The first failing line stops the load, and the cities stored by earlier lines stay in
        // the template.
        if (Failed(GetStadt(number, name))) {
            ShowError("Stadt - Konnte Stadt nicht speichern:\n\"" + name + "\"");
            return kFailed;
        }
    }
    return kOk;
}

int CSpeicherManager::LoadFastread(std::string_view path)
{
    // The file has a single section, and its entries fill fastRead_, which GetFastReadRange reads
    // afterwards.
    const FastReadSection sections[] = {{"[DATEN]", "Fastread", "Fastread", &fastRead_}};
    return LoadFastReadFile(path, "Fastread", CentralDesign(), sections);
}

int CSpeicherManager::GetFastReadRange(int index, uint32_t& start, uint32_t& count) const
{
    return GetFastReadEntry(fastRead_, index, start, count);
}

} // namespace quillon
