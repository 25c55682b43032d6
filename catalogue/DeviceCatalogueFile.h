#pragma once

#include <string_view>

// Reading the device catalogue file "Geräte.cfg": keys in square brackets, each followed by its
// value lines, with the line rules of every data file of the program (LineReader).
namespace quillon {

class DeviceCatalogue;
class LineReader;

// The catalogue file's name as the program spells it (Windows-1252).
inline constexpr std::string_view kDeviceCatalogueFile = "Ger\xE4te.cfg";
// Where it stands below the program folder.
inline constexpr std::string_view kDeviceCatalogueFolder = "LoaderDaten\\Config";

// Reads the file at the program path into the catalogue. Fails, and leaves the catalogue as it
// was, when the file cannot be opened. Values the catalogue cannot take are skipped and told as
// data faults (DataFaults.h); the window reads past them.
[[nodiscard]] int LoadDeviceCatalogue(std::string_view path, DeviceCatalogue& catalogue);
// The same from lines already opened.
void ReadDeviceCatalogue(LineReader& reader, DeviceCatalogue& catalogue);

} // namespace quillon
