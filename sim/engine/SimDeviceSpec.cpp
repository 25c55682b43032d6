/*
 * Turns the user's device text, from the command line or from a file, into SimDeviceSpec values,
 * and supplies the defaults. ParseSimDeviceSpec splits a line at colons, matches the kind against
 * the shared name table, reads three hexadecimal pairs as the radio code and applies each
 * remaining part as a setting. ReadSimDeviceFile runs it over every non-blank, non-comment line.
 * Both return an empty string on success and a message otherwise, and they write their output only
 * when everything has parsed.
 */
#include "SimDeviceSpec.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace quillon {
namespace {

struct KindName {
    SimDeviceSpecKind kind;
    std::string_view name;
};

// One table serves both parsing and SimDeviceKindName, so adding a kind here makes it parseable
// and nameable at once.
constexpr std::array<KindName, 6> kKinds{{{SimDeviceSpecKind::Blind, "blind"},
                                          {SimDeviceSpecKind::Dimmer, "dimmer"},
                                          {SimDeviceSpecKind::Switch, "switch"},
                                          {SimDeviceSpecKind::TwoChannel, "two-channel"},
                                          {SimDeviceSpecKind::Thermostat, "thermostat"},
                                          {SimDeviceSpecKind::Sensor, "sensor"}}};

// Keeps empty parts: "a::b" gives a, empty and b, and a trailing separator gives an empty last
// part, which ApplySetting then reports as an unknown setting.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<uint8_t> HexByte(std::string_view text)
{
    unsigned value = 0;
    // Takes exactly two digits in either case: "1a" gives 0x1A, while "1", "123" or "1g" fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 2 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

std::optional<int> Decimal(std::string_view text, int minimum, int maximum)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<int> Tenths(std::string_view text, int minimum, int maximum)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Rounds to the nearest tenth before the range check: "21.54" gives 215 and "-40" gives -400.
    const auto tenths = static_cast<long>(std::lround(value * 10));
    if (tenths < minimum || tenths > maximum)
        return std::nullopt;
    return static_cast<int>(tenths);
}

std::string ApplySetting(std::string_view setting, SimDeviceSpec& spec)
{
    if (setting == "untaught") {
        spec.taught = false;
        return {};
    }
    // A setting without '=' gets an empty value, which every number parser rejects, so "pos" on
    // its own is an error.
    const std::size_t equals = setting.find('=');
    const std::string_view key = setting.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : setting.substr(equals + 1);
    if (key == "pos") {
        // A switch accepts only 0 or 1 here.
        const int maximum = spec.kind == SimDeviceSpecKind::Switch ? 1 : 100;
        spec.position = Decimal(value, 0, maximum);
        if (!spec.position)
            return "pos takes a number 0.." + std::to_string(maximum);
    } else if (key == "ver") {
        spec.version = HexByte(value);
        if (!spec.version)
            return "ver takes two hexadecimal digits";
    } else if (key == "temp") {
        // The thermostat reports half degrees from -40 to 87.5.
        spec.temperatureTenths = Tenths(value, -400, 875);
        if (!spec.temperatureTenths)
            return "temp takes degrees -40..87.5";
    } else {
        return "unknown setting \"" + std::string(setting) + "\"";
    }
    return {};
}

} // namespace

std::string_view SimDeviceKindName(SimDeviceSpecKind kind)
{
    for (const KindName& k : kKinds) {
        if (k.kind == kind)
            return k.name;
    }
    return {};
}

std::vector<SimDeviceSpec> DefaultSimDevices()
{
    // Fields in declaration order: kind, radio code, no position, version or temperature of its
    // own, and taught.
    return {{SimDeviceSpecKind::Blind, {0x41, 0x1A, 0x01}, {}, {}, {}, true},
            {SimDeviceSpecKind::Dimmer, {0x43, 0x1A, 0x02}, {}, {}, {}, true},
            {SimDeviceSpecKind::Switch, {0x45, 0x1A, 0x03}, {}, {}, {}, true},
            {SimDeviceSpecKind::Sensor, {0x69, 0x0A, 0x1B}, {}, {}, {}, true},
            {SimDeviceSpecKind::TwoChannel, {0x4D, 0x1A, 0x04}, {}, {}, {}, true},
            {SimDeviceSpecKind::Thermostat, {0x73, 0x1A, 0x05}, {}, {}, {}, true}};
}

std::string ParseSimDeviceSpec(std::string_view text, SimDeviceSpec& spec)
{
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() < 4)
        return "device \"" + std::string(text) + "\" needs KIND:TT:AA:BB";
    SimDeviceSpec parsed;
    bool known = false;
    // Names are unique, so at most one entry matches.
    for (const KindName& k : kKinds) {
        if (parts[0] == k.name) {
            parsed.kind = k.kind;
            known = true;
        }
    }
    if (!known)
        return "unknown device kind \"" + std::string(parts[0]) + "\"";
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<uint8_t> byte = HexByte(parts[i + 1]);
        if (!byte)
            return "radio code of \"" + std::string(text) + "\" needs three hexadecimal pairs";
        parsed.code[i] = *byte;
    }
    // Settings apply in order, so a later one overrides an earlier one: pos=10:pos=20 leaves 20.
    for (std::size_t i = 4; i < parts.size(); ++i) {
        if (std::string error = ApplySetting(parts[i], parsed); !error.empty())
            return error;
    }
    // The result is built in a local and copied out only here, so a failed parse leaves the
    // caller's spec as it was.
    spec = parsed;
    return {};
}

std::string ReadSimDeviceFile(const std::string& path, std::vector<SimDeviceSpec>& specs)
{
    std::ifstream file(path);
    if (!file)
        return "cannot read " + path;
    std::string line;
    std::vector<SimDeviceSpec> read;
    // The counter also advances for skipped lines, so an error names the line's real number in the
    // file, as in path:3: message.
    for (int number = 1; std::getline(file, line); ++number) {
        // Trailing carriage returns and blanks are removed first, so files with CRLF endings parse
        // and a line of only blanks counts as blank.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        SimDeviceSpec spec;
        if (std::string error = ParseSimDeviceSpec(std::string_view(line).substr(first), spec); !error.empty())
            return path + ":" + std::to_string(number) + ": " + error;
        read.push_back(spec);
    }
    // Devices are appended only after every line has parsed: a bad line adds none of the file's
    // devices and keeps whatever the vector already held.
    specs.insert(specs.end(), read.begin(), read.end());
    return {};
}

} // namespace quillon
