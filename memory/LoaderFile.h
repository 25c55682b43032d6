#pragma once

#include "DesignElement.h"
#include "Paths.h"

#include <string_view>

// How every data-file loader starts: "Kein Pfad in <name> übergeben" for an empty path,
// "<name> \"<path>\"\nkonnte nicht geladen werden" for a file that cannot be opened, and
// "<name> - Speicher nicht initialisiert" while the design it writes through is missing.
namespace quillon {

[[nodiscard]] FilePtr OpenLoaderFile(std::string_view path, std::string_view name);
[[nodiscard]] bool LoaderDesignReady(DesignState design, std::string_view name);

} // namespace quillon
