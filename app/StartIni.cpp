/*
 * Reads and writes the start-language file. Reading turns value lines on at the [STARTUP_LANGUAGE]
 * header and off at any other section, so the last line parsed inside it wins. Writing replaces
 * the file with the header and one hex line.
 */
#include "StartIni.h"

#include "AtomicFile.h"
#include "LineReader.h"
#include "Paths.h"
#include "TextHelpers.h"

namespace quillon {

StartIniRead ReadStartIni(std::string_view path)
{
    StartIniRead result;
    const FilePtr file = OpenFile(path, "r");
    if (!file)
        return result;
    // Set as soon as the file opens, even when no value follows, so callers can tell a missing
    // file from one without a value.
    result.opened = true;
    LineReader reader(file.get());
    std::string line;
    bool inSection = false;
    while (reader.Next(line)) {
        const int kind = ClassifyLine(line, {"[STARTUP_LANGUAGE]"});
        if (kind == 0)
            inSection = true;
        else if (kind == kUnknownSection)
            inSection = false;
        else if (inSection)
            result.index = ParseHex32(line);
    }
    return result;
}

std::string FormatStartIni(uint32_t index)
{
    return "[STARTUP_LANGUAGE]\n" + FormatHex32(index) + "\n";
}

void WriteStartIni(std::string_view path, uint32_t index)
{
    // Replaced as a whole, so a failed write never leaves half a file behind.
    static_cast<void>(ReplaceFileAtomically(path, FormatStartIni(index)));
}

} // namespace quillon
