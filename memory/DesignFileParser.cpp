#include "DesignFileParser.h"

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

    // One cleaned line; false after showing the line's fault.
    bool Apply(const std::string& line)
    {
        if (line.size() < 3)
            return Fail(Cp1252("Konnte Zeile nicht decodieren:") + Quoted(line));
        const int high = HexDigitValue(line[0]);
        const int low = HexDigitValue(line[1]);
        const int command = (high < 0 || low < 0) ? -1 : high * 16 + low;
        const std::string_view argument = std::string_view(line).substr(3);

        switch (command) {
        case kOpenElement:
            if (!element_.IsEmpty())
                return Fail("Element nicht beendet" + Quoted(line));
            element_.infoId = ParseHexField(argument, 2);
            return true;
        case kStart:
        case kEnd:
        case kSize:
        case kCount:
        case kInfo:
            if (element_.infoId > dialect_.maxInfoId || element_.infoId >= elements_.size())
                return Fail("Unbekannte TypId" + Quoted(line));
            SetElementField(command, argument);
            return true;
        case kCloseElement:
            return CloseElement();
        default:
            break;
        }
        if (!dialect_.hasBits)
            return Fail("Unbekannter Befehl");

        switch (command) {
        case kOpenBit:
            if (!bit_.IsEmpty())
                return Fail("Bit Element nicht beendet" + Quoted(line));
            bit_.bitId = ParseHexField(argument, 2);
            return true;
        case kBitAddress:
        case kBitMask:
        case kBitInfo:
            if (bit_.bitId >= bits_.size())
                return Fail("Unbekannte BitId" + Quoted(line));
            SetBitField(command, argument);
            return true;
        case kCloseBit:
            return CloseBit();
        default:
            return Fail("Unbekannter Befehl");
        }
    }

private:
    void SetElementField(int command, std::string_view argument)
    {
        switch (command) {
        case kStart: element_.start = ParseHexField(argument, 4); break;
        case kEnd: element_.end = ParseHexField(argument, 4); break;
        case kSize: element_.size = ParseHexField(argument, 2); break;
        case kCount: element_.count = ParseHexField(argument, 4); break;
        case kInfo: element_.info.assign(argument); break;
        default: break;
        }
    }

    void SetBitField(int command, std::string_view argument)
    {
        switch (command) {
        case kBitAddress: bit_.address = ParseHexField(argument, 4); break;
        case kBitMask: bit_.mask = ParseHexField(argument, 2); break;
        case kBitInfo: bit_.info.assign(argument); break;
        default: break;
        }
    }

    bool CloseElement()
    {
        const std::string suffix = " " + Hex2(element_.infoId);
        const DesignElement& e = element_;
        if (e.infoId > dialect_.maxInfoId || e.infoId >= elements_.size())
            return Fail("Unbekannte TypId" + Quoted(suffix));
        if (e.start > e.end)
            return Fail("Start und Ende passen nicht" + suffix);
        if (e.size == 0)
            return Fail(Cp1252("Elementgröße zu klein") + suffix);
        if (e.count == 0)
            return Fail("Zuwenig Elemente" + suffix);
        if (uint64_t{e.start} + uint64_t{e.size} * e.count - 1 > e.end)
            return Fail(Cp1252("Start, Ende, Anzahl und Größe passen nicht") + suffix);
        if (e.info.empty())
            return Fail("Keine Info definiert" + suffix);
        elements_[e.infoId] = e;
        element_ = DesignElement{};
        return true;
    }

    bool CloseBit()
    {
        const std::string suffix = " Bit " + Hex2(bit_.bitId);
        if (bit_.bitId >= bits_.size())
            return Fail("Unbekannte BitId" + suffix);
        if (bit_.address >= 0x10000)
            return Fail("Byte Adresse out of Range" + suffix);
        if (bit_.mask == 0)
            return Fail("Keine Maske definiert" + suffix);
        if (bit_.info.empty())
            return Fail("Keine Info definiert" + suffix);
        bits_[bit_.bitId] = bit_;
        bit_ = DesignBit{};
        return true;
    }

    bool Fail(const std::string& reason)
    {
        ShowError(std::string(dialect_.name) + " - " + reason);
        return false;
    }

    const DesignDialect& dialect_;
    std::span<DesignElement> elements_;
    std::span<DesignBit> bits_;
    DesignElement element_;
    DesignBit bit_;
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
    LineReader reader(file.get());
    std::string line;
    while (reader.Next(line))
        if (!parser.Apply(line))
            return kFailed;
    // An element still open at the end is dropped: it was never checked.
    return kOk;
}

} // namespace quillon
