/*
 * Maps switch names to state bits. A scan tests every table entry as a substring of the whole
 * command line, ORs in the bit of each one found, and records its name as a message unless
 * "-NOMSG4FLAG" appears anywhere.
 */
#include "Switches.h"

#include <array>

namespace quillon {

namespace {

struct Switch {
    std::string_view name;
    uint32_t bit;
};

// The table order is the order of the scan's messages.
constexpr std::array<Switch, 8> kSwitches{{
    {"-EW", kSwitchEW},
    {"-EXPERT", kSwitchExpert},
    {"-BOSS", kSwitchBoss},
    {"-GER", kSwitchGer},
    {"-UWSCMD", kSwitchUwsCmd},
    {"-USEINSCHAZEIT", kSwitchUseInSchaZeit},
    {"-USEINDAM", kSwitchUseInDam},
    {"-USEUWSDAMMULTI", kSwitchUseUwsDamMulti},
}};

} // namespace

SwitchScan ParseSwitches(std::string_view commandLine)
{
    SwitchScan scan;
    const bool quiet = commandLine.find("-NOMSG4FLAG") != std::string_view::npos;
    for (const Switch& entry : kSwitches) {
        if (commandLine.find(entry.name) == std::string_view::npos)
            continue;
        if (!quiet)
            scan.messages.emplace_back(entry.name.substr(1));
        scan.flags |= entry.bit;
    }
    // Three work areas are always laid out.
    scan.flags |= kSwitchGer;
    return scan;
}

} // namespace quillon
