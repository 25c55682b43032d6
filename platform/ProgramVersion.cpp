/*
 * Builds the version texts from the QUILLON_VERSION_* build values; ProgramVersionLine joins the
 * other two. Major 1, minor 65, patch 0 gives "V1.65.00.0000" and "1.65.0".
 */
#include "ProgramVersion.h"

#include <cstdio>

namespace quillon {

std::string ProgramVersionText()
{
    char text[32];
    // %02d pads minor and patch to two digits.
    std::snprintf(text, sizeof text, "V%d.%02d.%02d.0000", QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR,
                  QUILLON_VERSION_PATCH);
    return text;
}

std::string ProgramVersionNumber()
{
    return std::to_string(QUILLON_VERSION_MAJOR) + "." + std::to_string(QUILLON_VERSION_MINOR) + "." +
           std::to_string(QUILLON_VERSION_PATCH);
}

std::string ProgramVersionLine(const std::string& programName)
{
    return programName + " " + ProgramVersionNumber() + " (" + ProgramVersionText() + ")";
}

} // namespace quillon
