#pragma once

#include "DataFaults.h"
#include "DeviceCatalogue.h"
#include "ScreenDescription.h"
#include "TestSupport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

// Notes of data faults, with the line they name (0 for none).
class RecordingFaults : public DataFaultListener {
public:
    struct Fault {
        std::string text;
        int line = 0;
    };
    void Note(const std::string& text, const std::optional<ReadPosition>& where) override
    {
        faults.push_back({text, where ? where->line : 0});
    }
    std::vector<Fault> faults;

private:
    ScopedDataFaultListener scoped_{*this};
};

// Lines joined with CR LF, as the shipped data files are written.
[[nodiscard]] std::string CrLf(const std::vector<std::string>& lines);

// Writes the text as a catalogue file of a scratch folder and reads it into a fresh catalogue.
[[nodiscard]] DeviceCatalogue ReadCatalogue(const std::string& text);

// Common texts with the given type names (object 5) and value texts (object 6).
[[nodiscard]] ScreenDescription CommonTexts(const std::vector<std::string>& typeNames,
                                            const std::vector<std::string>& valueTexts);

// The shipped data folder's files, as program paths.
[[nodiscard]] std::string ShippedCataloguePath();
[[nodiscard]] std::string ShippedLanguageFolder(std::string_view language);

} // namespace quillon::test
