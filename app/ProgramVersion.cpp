/*
 * Builds the shown version text from the build's major, minor and patch numbers, padding minor and
 * patch to two digits.
 */
#include "ProgramVersion.h"

#include <cstdio>

namespace quillon {

std::string ProgramVersionText()
{
    char text[32];
    std::snprintf(text, sizeof text, "V%d.%02d.%02d.0000", QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR,
                  QUILLON_VERSION_PATCH);
    return text;
}

} // namespace quillon
