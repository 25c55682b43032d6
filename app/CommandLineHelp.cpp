/*
 * Returns the fixed usage text printed for --help: the ways to start the program, the switches the
 * window reads from its command line, the offscreen text-fit check and the environment variables
 * it reads.
 */
#include "CommandLineHelp.h"

namespace quillon {

std::string CommandLineHelp()
{
    // One string built at compile time from adjacent literals. The description column is lined up
    // with spaces, so a new or longer switch name means padding the other lines to match by hand.
    // Each switch listed here should match what ParseSwitches accepts, because the text is not
    // derived from it.
    return "usage: quillon [SWITCH...]\n"
           "       quillon --version | --help\n"
           "       quillon --check-text-fit FOLDER\n"
           "\n"
           "Configures the radio central unit \"Handzentrale Pellworth\" through a USB-serial adapter.\n"
           "\n"
           "switches (each counts wherever it occurs in the command line; each is confirmed in a box):\n"
           "  -EW              extended work: the save dialog adds the program and its data, sensor and\n"
           "                   device pages stay open when the link restarts, the CSV export adds a column\n"
           "  -EXPERT          further controls on the sensor's general settings page\n"
           "  -BOSS            further buttons and controls on the transfer, device, name and sensor pages\n"
           "  -GER             shows its box only\n"
           "  -UWSCMD          sensor transfers ask the sensor for its command mode\n"
           "  -USEINSCHAZEIT   the time controls of the central's settings page\n"
           "  -USEINDAM        each switching time of a device carries its own option\n"
           "  -USEUWSDAMMULTI  the twilight factors on the sensor's threshold pages\n"
           "  -NOMSG4FLAG      no confirmation boxes for the switches\n"
           "\n"
           "--check-text-fit FOLDER: lays every screen out offscreen in every language of the data folder\n"
           "  below FOLDER and prints each text that does not fit its field (run by quillon-cli check-data)\n"
           "\n"
           "environment:\n"
           "  QUILLON_PORTS    colon-separated terminals tried as adapters besides /dev/ttyUSB* and /dev/ttyACM*\n"
           "                   (e.g. the terminal of quillon-sim)\n"
           "  QUILLON_TRACE    a file every frame sent and received is appended to\n"
           "  XDG_DATA_HOME    where the shared data folder lies (default ~/.local/share)\n";
}

} // namespace quillon
