#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// What a user says about one simulated radio device: what it is, its radio code and how it stands
// at start. A two-channel device has a blind channel 1 and a switching channel 2.
enum class SimDeviceSpecKind { Blind, Dimmer, Switch, TwoChannel, Thermostat, Sensor };

struct SimDeviceSpec {
    SimDeviceSpecKind kind = SimDeviceSpecKind::Blind;
    std::array<uint8_t, 3> code{};
    // Position or brightness in percent, a switch's 0 (off) or 1 (on); none: the kind's own.
    std::optional<int> position;
    std::optional<uint8_t> version;
    // A thermostat's temperature in tenths of a degree.
    std::optional<int> temperatureTenths;
    // Taught into the central's device words at start.
    bool taught = true;

    friend bool operator==(const SimDeviceSpec&, const SimDeviceSpec&) = default;
};

// blind:41:1A:01, dimmer:43:1A:02, switch:45:1A:03, sensor:69:0A:1B, two-channel:4D:1A:04 and
// thermostat:73:1A:05, in this order, all taught.
[[nodiscard]] std::vector<SimDeviceSpec> DefaultSimDevices();

// One device as the command line writes it: KIND:TT:AA:BB[:SETTING...], the radio code in
// hexadecimal pairs and as settings pos=N, ver=HH, temp=D.D and untaught. Empty text on success,
// else what is wrong.
[[nodiscard]] std::string ParseSimDeviceSpec(std::string_view text, SimDeviceSpec& spec);
// A file of such lines; blank lines and lines starting with # are skipped. Empty text on
// success, else what is wrong (with the line number).
[[nodiscard]] std::string ReadSimDeviceFile(const std::string& path, std::vector<SimDeviceSpec>& specs);

// The kind names the command line takes.
[[nodiscard]] std::string_view SimDeviceKindName(SimDeviceSpecKind kind);

} // namespace quillon
