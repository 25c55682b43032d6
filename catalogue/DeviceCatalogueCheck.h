#pragma once

#include <span>
#include <string>
#include <string_view>

// The data check of a read device catalogue: what it holds that can never show as meant. Each
// fault is told as a data fault note (DataFaults.h) with the catalogue's file and line.
namespace quillon {

class DeviceCatalogue;
class ScreenDescription;

// The common texts of one language, and the file they were read from.
struct LanguageTexts {
    std::string path;
    const ScreenDescription* commonTexts = nullptr;
};

// Notes an enabled function with value texts whose value cannot be read, and a type name or value
// text number that has no text in a language; returns how many faults it found.
[[nodiscard]] int CheckDeviceCatalogue(const DeviceCatalogue& catalogue, std::string_view path,
                                       std::span<const LanguageTexts> languages);

} // namespace quillon
