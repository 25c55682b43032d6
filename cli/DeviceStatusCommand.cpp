/*
 * Decodes a device's status payload given on the command line. It parses the four-byte radio code
 * and the payload bytes, loads the chosen language's common texts and the device catalogue, and
 * finds the record for the code's type and channel. It then prints one tab-separated line per
 * enabled function, with the function's number, key, raw value and shown text. Usage errors exit
 * with 2; unreadable files or an unknown type exit with 1.
 */
#include "CliCommands.h"

#include "CatalogueSupport.h"
#include "DeviceCatalogueFile.h"
#include "Folders.h"
#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <cstdio>
#include <optional>
#include <vector>

// Reads a device's status answer through the device catalogue, as the device screens show it.
namespace quillon::cli {
namespace {

constexpr const char* kUsage =
    "usage: quillon-cli device-status [--catalogue FILE] [--language N] \"TT AA BB CH\" \"P0 P1 ... P12\"\n";

struct StatusArguments {
    // Kept as typed on the command line and turned into a program path only when loaded; without
    // it, the catalogue beside the program is read.
    std::optional<std::string> cataloguePath; // native
    int language = 0;
    uint32_t code = 0;
    std::vector<uint8_t> payload;
};

// Hexadecimal bytes separated by blanks or not, at most `limit` of them; none for any other text.
std::optional<std::vector<uint8_t>> HexBytes(std::string_view text, std::size_t limit)
{
    // Blanks are removed first, so "0A 12" and "0A12" both give the bytes 0A 12; an odd count of
    // digits, a non-hex digit or more than limit bytes rejects the whole text.
    const std::string digits = RemoveBlanks(text);
    if (digits.empty() || digits.size() % 2 != 0 || digits.size() / 2 > limit || !IsHexText(digits))
        return std::nullopt;
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(HexDigitValue(digits[i]) * 16 + HexDigitValue(digits[i + 1])));
    return bytes;
}

std::optional<StatusArguments> Parse(const Arguments& arguments)
{
    StatusArguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // An option with no value after it falls through to the "--" branch below and rejects the
        // arguments, as any unknown option does.
        if (argument == "--catalogue" && hasValue) {
            parsed.cataloguePath = arguments[++i];
        } else if (argument == "--language" && hasValue) {
            const std::optional<int> language = ParseLanguageNumber(arguments[++i]);
            if (!language)
                return std::nullopt;
            parsed.language = *language;
        } else if (argument.starts_with("--")) {
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> code = HexBytes(positional[0], 4);
    const std::optional<std::vector<uint8_t>> payload = HexBytes(positional[1], kLastPayloadByte + 1);
    // The code must be exactly four bytes, while the payload may be shorter than its full length
    // and is padded with zero bytes below.
    if (!code || code->size() != 4 || !payload)
        return std::nullopt;
    // The bytes are put together high byte first: "0A 12 34 05" gives 0x0A123405, whose top byte
    // 0x0A is the type code and whose low byte 5 is the channel.
    parsed.code = static_cast<uint32_t>((*code)[0]) << 24 | static_cast<uint32_t>((*code)[1]) << 16
        | static_cast<uint32_t>((*code)[2]) << 8 | (*code)[3];
    parsed.payload = *payload;
    parsed.payload.resize(kLastPayloadByte + 1, 0);
    return parsed;
}

} // namespace

int DeviceStatus(const Arguments& arguments)
{
    const std::optional<StatusArguments> parsed = Parse(arguments);
    if (!parsed) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const std::string programFolder = NormalizePath(GetFolder(FolderKind::Program));
    const std::vector<std::string> languages = LanguageNames(programFolder);
    // A number that ParseLanguageNumber accepted can still lie beyond the folders the main layout
    // names.
    if (static_cast<std::size_t>(parsed->language) >= languages.size()) {
        std::fprintf(stderr, "quillon-cli: there is no language %d beside the program\n", parsed->language);
        return 2;
    }
    const std::string& language = languages[static_cast<std::size_t>(parsed->language)];
    ScreenDescription commonTexts;
    if (Failed(LoadCommonTexts(programFolder, language, commonTexts))) {
        std::fprintf(stderr, "quillon-cli: cannot read %s\n",
                     Windows1252ToUtf8IfNotUtf8(ToNativePath(CommonTextsPath(programFolder, language))).c_str());
        return 1;
    }

    const std::string path = parsed->cataloguePath ? FromNativePath(*parsed->cataloguePath)
                                                   : DeviceCataloguePath(programFolder);
    DeviceCatalogue catalogue;
    if (Failed(LoadDeviceCatalogue(path, catalogue))) {
        std::fprintf(stderr, "quillon-cli: cannot read the device catalogue %s\n",
                     Windows1252ToUtf8IfNotUtf8(ToNativePath(path)).c_str());
        return 1;
    }
    const auto typeCode = static_cast<uint8_t>(parsed->code >> 24);
    const int channel = static_cast<int>(parsed->code & 0xFF);
    const DeviceTypeRecord* record = catalogue.FindDeviceType(typeCode, ChannelToMask(channel));
    if (record == nullptr) {
        std::fprintf(stderr, "quillon-cli: the device catalogue has no record for type %02X on channel %d\n",
                     typeCode, channel);
        return 1;
    }
    for (int f = 0; f < kFunctionCount; ++f) {
        if (!FunctionEnabled(record->flags, f))
            continue;
        // A function whose value cannot be read from the payload prints "-" and an empty text, and
        // the list goes on.
        const std::optional<int32_t> value = ReadFunctionValue(*record, f, parsed->payload);
        const std::string text = value ? FunctionValueText(*record, f, *value, commonTexts) : std::string();
        std::printf("%d\t%s\t%s\t%s\n", f, std::string(FunctionKey(f)).c_str(),
                    value ? std::to_string(*value).c_str() : "-", Windows1252ToUtf8(text).c_str());
    }
    return 0;
}

} // namespace quillon::cli
