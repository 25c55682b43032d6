#pragma once

#include "CliCommands.h"
#include "ImageFileSupport.h"

#include <cstdio>

// The listing `dump` prints, for `diff` to compare too.
namespace quillon {
class CSpeicherManager;
} // namespace quillon

namespace quillon::cli {

// Everything `dump` shows of a loaded image file: settings, devices, groups and names as stored,
// then device slots and groups as the screens show them (type names in `language`).
void PrintImageDump(std::FILE* out, const CSpeicherManager& manager, ImageKind kind, int language);

// Takes "--language N" (N 0..4) out of the arguments; everything else goes into `rest`.
void TakeLanguageOption(const Arguments& arguments, Arguments& rest, int& language);

} // namespace quillon::cli
