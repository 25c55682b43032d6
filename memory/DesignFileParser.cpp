/*
 * Reads a design file in which each line starts with a two-digit hex command that opens an element
 * or bit element, sets one of its fields, or closes it. DesignParser builds the open entry in
 * element_ or bit_, checks it on close, and only then copies it into the caller's table at its id.
 * Each fault shows one message prefixed with the dialect's name and ends the parse.
 * ParseDesignFile feeds the parser line by line and finally reports entries that are still open.
 */
#include "DesignFileParser.h"

#include "DataFaults.h"
#include "LineReader.h"
#include "MessageSink.h"
#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <cstdio>
#include <string>

namespace quillon {
namespace {

// Codes between these, such as 0x05 and 0x06, match no case and end as "Unbekannter Befehl".
enum Command : int {
    kOpenElement = 0x00,
    kStart = 0x01,
    kEnd = 0x02,
    kSize = 0x03,
    kCount = 0x04,
    kInfo = 0x07,
    kCloseElement = 0x08,
    kOpenBit = 0x12,
    kBitAddress = 0x13,
    kBitMask = 0x14,
    kBitInfo = 0x15,
    kCloseBit = 0x16,
};

// Pads to at least two upper-case hex digits, so InfoId 5 appears as "05" in messages.
std::string Hex2(uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%2.2X", value);
    return buffer;
}

std::string Quoted(std::string_view text)
{
    return "\n\"" + std::string(text) + "\"";
}

class DesignParser {
public:
    DesignParser(const DesignDialect& dialect, std::span<DesignElement> elements, std::span<DesignBit> bits)
        : dialect_(dialect), elements_(elements), bits_(bits)
    {
    }

    // One cleaned line and its line number in the file; false after showing the line's fault.
    bool Apply(const std::string& line, int lineNumber)
    {
        // A line needs the two command digits and one separator, and the argument starts at the
        // fourth character: "01 0100" sets start to 0x0100.
        if (line.size() < 3)
            return Fail(Cp1252("Konnte Zeile nicht decodieren:") + Quoted(line));
        const int high = HexDigitValue(line[0]);
        const int low = HexDigitValue(line[1]);
        // A non-hex command digit gives -1, which matches no case, so such a line ends as an
        // unknown command.
        const int command = (high < 0 || low < 0) ? -1 : high * 16 + low;
        const std::string_view argument = std::string_view(line).substr(3);

        switch (command) {
        case kOpenElement:
            // Opening while another element is open is a fault, not an implicit close.
            if (!element_.IsEmpty())
                return Fail("Element nicht beendet" + Quoted(line));
            if (!ReadHexField(argument, 2, element_.infoId))
                return FailNotHex(line);
            elementLine_ = lineNumber;
            return true;
        case kStart:
        case kEnd:
        case kSize:
        case kCount:
        case kInfo:
            // With no element open, infoId still holds kEmpty (255), which is above both dialects'
            // maxInfoId, so a field line outside an element fails here.
            if (element_.infoId > dialect_.maxInfoId || element_.infoId >= elements_.size())
                return Fail("Unbekannte TypId" + Quoted(line));
            // The hex message only appears when the field could not be read, because || skips
            // FailNotHex on success.
            return SetElementField(command, argument) || FailNotHex(line);
        case kCloseElement:
            return CloseElement();
        default:
            break;
        }
        // The sensor dialect has no bit elements, so the bit commands 0x12..0x16 are unknown
        // commands there.
        if (!dialect_.hasBits)
            return Fail("Unbekannter Befehl");

        switch (command) {
        case kOpenBit:
            if (!bit_.IsEmpty())
                return Fail("Bit Element nicht beendet" + Quoted(line));
            if (!ReadHexField(argument, 2, bit_.bitId))
                return FailNotHex(line);
            bitLine_ = lineNumber;
            return true;
        case kBitAddress:
        case kBitMask:
        case kBitInfo:
            if (bit_.bitId >= bits_.size())
                return Fail("Unbekannte BitId" + Quoted(line));
            return SetBitField(command, argument) || FailNotHex(line);
        case kCloseBit:
            return CloseBit();
        default:
            return Fail("Unbekannter Befehl");
        }
    }

private:
    // False when a number field holds no hex number.
    bool SetElementField(int command, std::string_view argument)
    {
        // Start, end and count are read as four hex digits, the size as two.
        switch (command) {
        case kStart: return ReadHexField(argument, 4, element_.start);
        case kEnd: return ReadHexField(argument, 4, element_.end);
        case kSize: return ReadHexField(argument, 2, element_.size);
        case kCount: return ReadHexField(argument, 4, element_.count);
        // The info text is taken as written, with no hex check.
        case kInfo: element_.info.assign(argument); return true;
        default: return true;
        }
    }

    bool SetBitField(int command, std::string_view argument)
    {
        switch (command) {
        case kBitAddress: return ReadHexField(argument, 4, bit_.address);
        case kBitMask: return ReadHexField(argument, 2, bit_.mask);
        case kBitInfo: bit_.info.assign(argument); return true;
        default: return true;
        }
    }

    bool CloseElement()
    {
        const std::string suffix = " " + Hex2(element_.infoId);
        const DesignElement& e = element_;
        // The id is checked again because an element may close with no field line in between;
        // closing when none is open also fails here, since infoId is kEmpty.
        if (e.infoId > dialect_.maxInfoId || e.infoId >= elements_.size())
            return Fail("Unbekannte TypId" + Quoted(suffix));
        if (e.start > e.end)
            return Fail("Start und Ende passen nicht" + suffix);
        if (e.size == 0)
            return Fail(Cp1252("Elementgröße zu klein") + suffix);
        if (e.count == 0)
            return Fail("Zuwenig Elemente" + suffix);
        // The sum is taken in 64 bits so a large count cannot wrap past the check. For example,
        // start 0x0100, size 4 and count 3 need an end of at least 0x010B.
        if (uint64_t{e.start} + uint64_t{e.size} * e.count - 1 > e.end)
            return Fail(Cp1252("Start, Ende, Anzahl und Größe passen nicht") + suffix);
        if (e.info.empty())
            return Fail("Keine Info definiert" + suffix);
        // A later element with the same id replaces this one; resetting element_ makes the next
        // open legal.
        elements_[e.infoId] = e;
        element_ = DesignElement{};
        return true;
    }

    bool CloseBit()
    {
        const std::string suffix = " Bit " + Hex2(bit_.bitId);
        if (bit_.bitId >= bits_.size())
            return Fail("Unbekannte BitId" + suffix);
        // The bit's byte must lie inside the 64 KiB image.
        if (bit_.address >= 0x10000)
            return Fail("Byte Adresse out of Range" + suffix);
        if (bit_.mask == 0)
            return Fail("Keine Maske definiert" + suffix);
        if (bit_.info.empty())
            return Fail("Keine Info definiert" + suffix);
        // As with elements, a later bit with the same id replaces this one, and the reset allows
        // the next open.
        bits_[bit_.bitId] = bit_;
        bit_ = DesignBit{};
        return true;
    }

    bool FailNotHex(const std::string& line)
    {
        return Fail(Cp1252("Keine gültige Hexzahl:") + Quoted(line));
    }

    // Returns false so that every check can end with return Fail(...), which passes the stop on to
    // ParseDesignFile.
    bool Fail(const std::string& reason)
    {
        ShowError(std::string(dialect_.name) + " - " + reason);
        return false;
    }

public:
    // An element or bit element still open at the end is dropped, as the program always did; the
    // data check is told, at the line that opened it.
    void NoteOpenAtEnd(const std::string& path) const
    {
        if (!element_.IsEmpty())
            NoteDataFault(std::string(dialect_.name) + " - Element am Dateiende nicht beendet " + Hex2(element_.infoId),
                          {path, elementLine_});
        if (!bit_.IsEmpty())
            NoteDataFault(std::string(dialect_.name) + " - Bit Element am Dateiende nicht beendet Bit "
                              + Hex2(bit_.bitId),
                          {path, bitLine_});
    }

private:
    const DesignDialect& dialect_;
    std::span<DesignElement> elements_;
    std::span<DesignBit> bits_;
    DesignElement element_;
    DesignBit bit_;
    // Lines on which the open element and bit element began, so NoteOpenAtEnd can point at them.
    int elementLine_ = 0;
    int bitLine_ = 0;
};

} // namespace

int ParseDesignFile(std::string_view path, const DesignDialect& dialect, std::span<DesignElement> elements,
                    std::span<DesignBit> bits)
{
    if (path.empty()) {
        ShowError(Cp1252("Kein Pfad in " + std::string(dialect.name) + " übergeben"));
        return kFailed;
    }
    const FilePtr file = OpenFile(path, "r");
    if (!file) {
        ShowError(std::string(dialect.name) + " \"" + std::string(path) + "\"\nkonnte nicht geladen werden");
        return kFailed;
    }
    DesignParser parser(dialect, elements, bits);
    LineReader reader(file.get(), path);
    std::string line;
    // Stops at the first line Apply rejects; entries closed before that line stay in the tables.
    while (reader.Next(line))
        if (!parser.Apply(line, reader.LineNumber()))
            return kFailed;
    // Entries still open at the end only reach the data check; the parse still returns kOk.
    parser.NoteOpenAtEnd(std::string(path));
    return kOk;
}

} // namespace quillon
