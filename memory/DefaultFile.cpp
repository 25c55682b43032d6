/*
 * Reads a default file line by line and takes the InfoId, element index and value text from fixed
 * columns. Each value goes to the store operation the kind names. The first bad or unstorable line
 * shows a message carrying the kind's name and stops the read.
 */
#include "DefaultFile.h"

#include "CSpeicherManager.h"
#include "LineReader.h"
#include "LoaderFile.h"
#include "MessageSink.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <string>

namespace quillon {
namespace {

// For "05 02 1A2B", the InfoId 0x05 comes from columns 0 and 1, the index 0x02 from columns 3 and
// 4, and the value "1A2B" from column 6 on.
constexpr std::size_t kIndexColumn = 3;
constexpr std::size_t kValueColumn = 6;

// A piece of the line, empty where the line is too short for it.
std::string_view Field(std::string_view line, std::size_t from, std::size_t length = std::string_view::npos)
{
    return from < line.size() ? line.substr(from, length) : std::string_view();
}

} // namespace

int ReadDefaultFile(CSpeicherManager& manager, const DefaultFileKind& kind, DesignState design, std::string_view path)
{
    const FilePtr file = OpenLoaderFile(path, kind.name);
    if (!file || !LoaderDesignReady(design, kind.name))
        return kFailed;
    LineReader reader(file.get(), path);
    std::string line;
    while (reader.Next(line)) {
        uint32_t infoId = 0;
        uint32_t index = 0;
        const std::string_view value = Field(line, kValueColumn);
        // A digit read as 0 would store a value nobody wrote.
        if (!ReadHexField(Field(line, 0, 2), 2, infoId) || !ReadHexField(Field(line, kIndexColumn, 2), 2, index)
            || !IsHexText(value)) {
            ShowError(std::string(kind.name) + Cp1252(" - Keine gültige Hexzahl:\n\"") + line + "\"");
            return kFailed;
        }
        // The store is called through the kind's member pointer on this manager. Values stored by
        // earlier lines stay stored when a later line fails.
        if (Failed((manager.*kind.store)(infoId, index, value))) {
            ShowError(std::string(kind.storeName) + " - Konnte Parameter nicht speichern:\n\"" + std::string(value)
                      + "\"");
            return kFailed;
        }
    }
    return kOk;
}

} // namespace quillon
