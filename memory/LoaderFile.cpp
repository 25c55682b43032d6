/*
 * Opens the file a loader reads and checks the design state, naming the loader in every error box.
 */
#include "LoaderFile.h"

#include "MessageSink.h"
#include "TextEncoding.h"

#include <string>

namespace quillon {

FilePtr OpenLoaderFile(std::string_view path, std::string_view name)
{
    // An empty path is reported and never opened.
    if (path.empty()) {
        ShowError(Cp1252("Kein Pfad in " + std::string(name) + " übergeben"));
        return nullptr;
    }
    FilePtr file = OpenFile(path, "r");
    if (!file)
        ShowError(std::string(name) + " \"" + std::string(path) + "\"\nkonnte nicht geladen werden");
    return file;
}

bool LoaderDesignReady(DesignState design, std::string_view name)
{
    // Only Missing is reported; any other state that is not Loaded fails without a message.
    if (design == DesignState::Missing)
        ShowError(std::string(name) + " - Speicher nicht initialisiert");
    return design == DesignState::Loaded;
}

} // namespace quillon
