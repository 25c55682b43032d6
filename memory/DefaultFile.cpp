#include "DefaultFile.h"

#include "CSpeicherManager.h"
#include "LineReader.h"
#include "LoaderFile.h"
#include "MessageSink.h"
#include "Status.h"
#include "TextHelpers.h"

#include <string>

namespace quillon {
namespace {

constexpr std::size_t kIndexColumn = 3;
constexpr std::size_t kValueColumn = 6;

// A piece of the line, empty where the line is too short for it.
std::string_view Field(std::string_view line, std::size_t from, std::size_t length = std::string_view::npos)
{
    return from < line.size() ? line.substr(from, length) : std::string_view();
}

} // namespace

int ReadDefaultFile(CSpeicherManager& manager, const DefaultFileKind& kind, bool designLoaded, std::string_view path)
{
    const FilePtr file = OpenLoaderFile(path, kind.name);
    if (!file || !LoaderDesignReady(designLoaded, kind.name))
        return kFailed;
    LineReader reader(file.get());
    std::string line;
    while (reader.Next(line)) {
        const uint32_t infoId = ParseHexField(Field(line, 0, 2), 2);
        const uint32_t index = ParseHexField(Field(line, kIndexColumn, 2), 2);
        const std::string_view value = Field(line, kValueColumn);
        if (Failed((manager.*kind.store)(infoId, index, value))) {
            ShowError(std::string(kind.storeName) + " - Konnte Parameter nicht speichern:\n\"" + std::string(value)
                      + "\"");
            return kFailed;
        }
    }
    return kOk;
}

} // namespace quillon
