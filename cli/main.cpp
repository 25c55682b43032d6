/*
 * Holds the command table, the usage text and main. main handles --help and --version, then an
 * optional leading --language that sets the message language. It then looks the command name up in
 * `kCommands` and passes that command the arguments that follow it. Usage errors exit with 2; each
 * command's own code is returned unchanged.
 */
#include "CatalogueSupport.h"
#include "CliCommands.h"
#include "Folders.h"
#include "Paths.h"
#include "ProgramVersion.h"

#include <cstdio>
#include <cstring>
#include <span>

namespace quillon::cli {
namespace {

// Each entry gives the command's name, usage line, summary and handler. The table order is both
// the order of the usage listing and the order of the name search in main.
constexpr Command kCommands[] = {
    {"check-data", "[FOLDER]",
     "load the data folder as the program does at start-up and print every fault; FOLDER holds "
     "\"LoaderDaten\" or is that folder (default: beside this program)",
     &CheckData},
    {"port", "IN.hex OUT.hex", "load a central unit file of any revision, port it to revision 14 and save it",
     &Port},
    {"info", "FILE", "revision, header bytes, devices in use and languages of a .hex or .uwshex file", &Info},
    {"dump", "[--language N] FILE",
     "readable listing of an image file: its settings, devices, times, groups and names as stored, then the "
     "device slots (name, type from the device catalogue in language N, address, channel, time blocks) and the "
     "groups (label, members, options, times) as the screens show them",
     &Dump},
    {"diff", "[--language N] A.hex B.hex",
     "the differences between two configurations (or two sensor files) as dump names them: settings, devices "
     "and their time programs, groups, names; each changed line under the lines it belongs to, - for A, + for B; "
     "exit 0 when they are equal, 1 when they differ, 2 when a file cannot be read",
     &Diff},
    {"device-status", "[--catalogue FILE] [--language N] \"TT AA BB CH\" \"P0 P1 ... P12\"",
     "read a device's status payload (P0 = telegram byte 4) through the device catalogue (default: the one "
     "beside this program) for the device code (type code, two address bytes, channel 1..8 or 0 for any); one "
     "line per function the type has: number, key, value (- when the catalogue cannot read it), value text; "
     "--language: 0 German (default), 1 English, 2 French, 3 Italian, 4 Dutch; exit 1 when the catalogue has no record for the device",
     &DeviceStatus},
    {"read", "[--port PATH] -o OUT.hex",
     "read the central unit's whole memory (--port: that terminal, else the adapter as the program finds it) and "
     "save it as the central holds it; exit 3: saved, but the central did not restart",
     &Read},
    {"write", "[--port PATH] IN.hex [--all | --ranges] [--changed] [--verify] [--no-backup] [--force]",
     "write a central unit file: the whole image or the fast-read ranges (default); first reads the central into "
     "IN-backup-DATE-TIME.hex unless --no-backup; --changed: only the 16-byte blocks that differ from what the "
     "central holds (besides the first 64 bytes); --verify: read every written block back, exit 1 naming the "
     "blocks that differ; refuses a file without data for every byte it sends unless --force",
     &Write},
    {"firmware", "[--port PATH] FILE.hex", "update the central unit's program from an Intel-HEX file", &Firmware},
    {"sensor-read", "[--port PATH] --sensor \"69 0A 1B\" [--uwscmd] -o OUT.uwshex",
     "read the environment sensor through the central and save its image", &SensorRead},
    {"sensor-write", "[--port PATH] --sensor \"69 0A 1B\" IN.uwshex", "write a sensor image file to the sensor",
     &SensorWrite},
    {"sensor-overview", "FILE.uwshex [--names UWSName.cfg] [--language N] [--ew] [--csv OUT.csv]",
     "the settings of every named threshold group of a sensor file as the overview page lists them, as "
     "semicolon-separated lines (Windows-1252, CR LF) on standard output or in OUT; group names from the file "
     "given, else from the names the program keeps; --language: 0 German (default) .. 4 Dutch as above; --ew: with the "
     "group number column",
     &SensorOverview},
};

// Prints the global options, then every command with its usage and summary, to the stream given.
void PrintUsage(std::FILE* out)
{
    std::fprintf(out, "usage: quillon-cli [--language N] COMMAND [ARGUMENTS]\n       quillon-cli --version\n\n"
                      "--language N: the language of the messages of jobs and files, as the window's languages "
                      "are numbered (0 German, the default, 1 English, 2 French, 3 Italian, 4 Dutch)\n\n"
                      "commands:\n");
    for (const Command& command : kCommands)
        std::fprintf(out, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
}

} // namespace
} // namespace quillon::cli

int main(int argc, char** argv)
{
    using namespace quillon::cli;
    // With no arguments, the usage goes to stderr with exit 2; an explicit --help or -h prints it
    // to stdout with exit 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", quillon::ProgramVersionLine("quillon-cli").c_str());
        return 0;
    }
    // --language is recognized only as the first argument, before the command. It must parse as a
    // number and be accepted by UseReportLanguage for the program's data folder.
    if (std::strcmp(argv[1], "--language") == 0) {
        const std::optional<int> number = argc > 2 ? ParseLanguageNumber(argv[2]) : std::nullopt;
        if (!number || !UseReportLanguage(quillon::NormalizePath(quillon::GetFolder(quillon::FolderKind::Program)), *number)) {
            std::fprintf(stderr, "quillon-cli: --language needs a language number the data folder has (0..4)\n");
            return 2;
        }
        // Dropping the two arguments makes argv[1] the command again: "--language 1 info a.hex"
        // becomes "info a.hex".
        argv += 2;
        argc -= 2;
        // A --language with no command after it gets the usage on stderr.
        if (argc < 2) {
            PrintUsage(stderr);
            return 2;
        }
    }
    // Names are matched exactly and the first match runs, with the arguments after the command
    // name.
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(Arguments(argv + 2, argv + argc));
    }
    // An unknown command prints its name, then the full usage, and exits with 2.
    std::fprintf(stderr, "quillon-cli: unknown command \"%s\"\n\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
