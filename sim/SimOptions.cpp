/*
 * Turns the simulator's command line into SimOptions and holds its help text. Parsing walks the
 * arguments once: flags without a value are handled first, and every other option takes the next
 * argument. Number values go through ParseNumber, which reads the whole text and checks its range.
 * The first error is returned as text at once, leaving the options partly filled; an empty string
 * means success. Two checks run after the loop because they concern pairs of options that may come
 * in any order.
 */
#include "SimOptions.h"

#include <charconv>
#include <string_view>

namespace quillon {
namespace {

// from_chars must consume the whole text, so "12ms", an empty value or a leading '+' is refused. A
// number outside minimum..maximum is refused too: --block 249 fails against 1..248.
std::optional<long> ParseNumber(std::string_view text, long minimum, long maximum)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

std::string SimUsage()
{
    return "Usage: quillon-sim [options]\n"
           "A simulated central unit on a pseudo-terminal. The first line on stdout is the\n"
           "terminal's path; point the program at it with QUILLON_PORTS=PATH.\n"
           "\n"
           "Memory:\n"
           "  --hex FILE            central memory from an Intel-HEX file\n"
           "  --revision N          generated central memory of design revision N\n"
           "                        (1..6, 10..14; others give a memory of unknown design) [14]\n"
           "  --sensor-hex FILE     sensor memory from an Intel-HEX file\n"
           "  --save-hex FILE       write the central memory to FILE on exit (SIGINT, SIGTERM)\n"
           "  --firmware-log FILE   write each received firmware stream to FILE (Intel-HEX)\n"
           "\n"
           "Radio devices (replace the default set; repeatable, in the order of the central's\n"
           "device words):\n"
           "  --device KIND:TT:AA:BB[:SETTING...]\n"
           "                        a device with radio code TT AA BB (hexadecimal; TT is the\n"
           "                        type code the catalogue knows it by). KIND: blind, dimmer,\n"
           "                        switch, two-channel (blind on channel 1, switch on 2),\n"
           "                        thermostat, sensor (the environment sensor's code).\n"
           "                        SETTING: pos=N (percent; a switch 0 or 1), ver=HH,\n"
           "                        temp=D.D (thermostat, degrees), untaught (in reach but not in\n"
           "                        the central's device words: teach it in with key 1; with\n"
           "                        --hex the file's device words stand as they are)\n"
           "  --devices FILE        devices from FILE, one KIND:TT:AA:BB... a line (# comments)\n"
           "                        [blind:41:1A:01 dimmer:43:1A:02 switch:45:1A:03\n"
           "                         sensor:69:0A:1B two-channel:4D:1A:04 thermostat:73:1A:05]\n"
           "  The central's teach keys (CMD_KEY): 1 teaches in the device in teach mode or the\n"
           "  first one without a device word (result 2; 4 none, 5 table full, 6 already taught),\n"
           "  2 teaches out (result 3; 4 none, 7 not taught), 3 ends teach mode (result 8).\n"
           "\n"
           "Timing:\n"
           "  --block K             memory bytes per read answer, 1..248 [248]\n"
           "  --latency MS          delay before each answer [3]\n"
           "  --pace                send at the wire speed of 115200 baud\n"
           "  --unsolicited MS      a device status telegram every MS\n"
           "\n"
           "Faults (KIND@N hits only the next N frames, else all):\n"
           "  --fault silence       requests go unanswered\n"
           "  --fault wrong-command answers carry another command\n"
           "  --fault bad-crc       answers carry a corrupted CRC\n"
           "  --fault split:GAPMS   answers come in pieces of 3 bytes, GAPMS apart\n"
           "  --fault late:MS       answers come MS later\n"
           "  --fault flood:N       N unsolicited telegrams follow each answer\n"
           "  --fault drop-write:ADDR  the write of the block at ADDR (e.g. 0x1230) is\n"
           "                        acknowledged but not stored\n"
           "  (a fault followed by @N hits the next N frames only, by %N every N-th frame)\n"
           "  --hangup-after MS     the adapter is unplugged after MS: the terminal closes\n"
           "  --return-after MS     and is back MS later on a new terminal (same --link)\n"
           "\n"
           "  --link PATH           keep a symbolic link PATH to the current terminal\n"
           "  --help                this text\n";
}

std::string ParseSimOptions(int argc, const char* const* argv, SimOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Help only sets a flag and parsing goes on, so later errors are still reported.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--pace") {
            options.config.pace = true;
            continue;
        }
        // Every option except the two flags above takes a value. An option given last without one
        // fails here, before its name is checked.
        if (i + 1 >= argc)
            return "option " + std::string(option) + " needs a value (see --help)";
        const std::string_view value = argv[++i];
        // Milliseconds are limited to one day, 0..86400000, and the lambda is called only in the
        // final branch.
        const auto milliseconds = [&]() { return ParseNumber(value, 0, 24L * 3600 * 1000); };
        if (option == "--hex") {
            options.hexFile = value;
        } else if (option == "--sensor-hex") {
            options.sensorHexFile = value;
        } else if (option == "--link") {
            options.linkPath = value;
        } else if (option == "--firmware-log") {
            options.firmwareLog = value;
        } else if (option == "--save-hex") {
            options.saveHex = value;
        } else if (option == "--device" || option == "--devices") {
            // The first --device or --devices empties the default set, and later ones add to it.
            // Mixing both therefore builds one list in command-line order.
            if (!options.devicesGiven)
                options.config.devices.clear();
            options.devicesGiven = true;
            std::string error;
            if (option == "--devices") {
                error = ReadSimDeviceFile(std::string(value), options.config.devices);
            } else {
                SimDeviceSpec spec;
                error = ParseSimDeviceSpec(value, spec);
                if (error.empty())
                    options.config.devices.push_back(spec);
            }
            // Errors from the device file or the spec are returned unchanged, and a failed spec is
            // not added.
            if (!error.empty())
                return error;
        } else if (option == "--revision") {
            // Any value 0..255 is accepted here. revisionGiven records that the revision came from
            // the command line, for the --hex check after the loop.
            const auto n = ParseNumber(value, 0, 255);
            if (!n)
                return "--revision takes a number 0..255";
            options.config.revision = static_cast<int>(*n);
            options.revisionGiven = true;
        } else if (option == "--block") {
            const auto n = ParseNumber(value, 1, 248);
            if (!n)
                return "--block takes a number 1..248";
            options.config.blockSize = static_cast<int>(*n);
        } else if (option == "--fault") {
            const auto spec = ParseFaultSpec(value);
            if (!spec)
                return "unknown fault \"" + std::string(value) + "\" (see --help)";
            // Faults accumulate in the order given.
            options.faults.push_back(*spec);
        } else {
            // Options matched by no branch above also land here. Their value is read as
            // milliseconds first, so "--foo 5" reports an unknown option, but "--foo x" reports
            // that milliseconds are needed.
            const auto ms = milliseconds();
            if (!ms)
                return "option " + std::string(option) + " takes milliseconds";
            // For --unsolicited, zero leaves the period empty and so switches the telegrams off,
            // instead of sending them without pause.
            if (option == "--latency")
                options.config.latency = Milliseconds(*ms);
            else if (option == "--unsolicited")
                options.config.unsolicitedPeriod = *ms > 0 ? std::optional(Milliseconds(*ms)) : std::nullopt;
            else if (option == "--hangup-after")
                options.hangUpAfter = Milliseconds(*ms);
            else if (option == "--return-after")
                options.returnAfter = Milliseconds(*ms);
            else
                return "unknown option " + std::string(option) + " (see --help)";
        }
    }
    // The check uses revisionGiven rather than the revision's value, so the default revision does
    // not clash with --hex.
    if (!options.hexFile.empty() && options.revisionGiven)
        return "--hex and --revision exclude each other";
    // A return needs a hang-up before it, while a hang-up without a return is allowed.
    if (options.returnAfter && !options.hangUpAfter)
        return "--return-after needs --hangup-after";
    return {};
}

} // namespace quillon
