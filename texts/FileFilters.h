#pragma once

#include "ScreenDescription.h"

#include <string>

// The file kinds the file dialogs offer, named in the window's language: line n of object 11 of
// the common texts names kind n with its pattern, "Umweltsensor (*.uwshex)". Written only by the
// UI thread when a language is selected.
namespace quillon {

enum class FileKind : int { CentralImage, SensorImage, OverviewCsv };

inline constexpr int kFileFiltersObject = 11;

// The filter of a kind (Windows-1252); the German one until a language is chosen, and where the
// language's line is missing or lost its pattern.
[[nodiscard]] std::string FileFilter(FileKind kind);
void UseFileFilters(const ScreenDescription& commonTexts);

} // namespace quillon
