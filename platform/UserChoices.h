#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The modal choices a screen asks of the user besides message boxes: files to open and save, the
// parts to write to the central and the sensor to work with. The window asks with dialogs; tests
// answer from a script.
namespace quillon {

class UserChoices {
public:
    virtual ~UserChoices() = default;

    // A file chosen to read or to write, as a program path; empty when the user cancelled.
    // `filter` names the files offered, e.g. "Hex-File (*.hex)". Saving never asks about an
    // existing file: the caller asks under the name it will really write. Saving offers
    // `suggestedName` (a file name without folder, UTF-8) to start from.
    [[nodiscard]] virtual std::string FileToOpen(const std::string& filter) = 0;
    [[nodiscard]] virtual std::string FileToSave(const std::string& filter, const std::string& suggestedName) = 0;

    // The save-choice word after OK (bits as the save-choice dialog defines them); none on cancel.
    [[nodiscard]] virtual std::optional<uint32_t> PartsToWrite(uint32_t flags) = 0;

    // One of the codes after OK; none on cancel. Texts are Windows-1252.
    [[nodiscard]] virtual std::optional<std::string> SensorCode(const std::vector<std::string>& codes,
                                                                const std::string& preset,
                                                                const std::string& caption) = 0;
};

} // namespace quillon
