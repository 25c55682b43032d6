#pragma once

#include "CSpeicherManager.h"
#include "JobCommandSupport.h"

#include <string>

// A backup of the central: its whole memory, read and saved exactly as the central holds it, so
// that writing the file back with --all restores every byte.
namespace quillon::cli {

enum class BackupResult { Saved, SavedRestartFailed, Failed };

// Reads the whole memory into the manager's read image and saves that image to nativePath (not
// at all when it is empty).
[[nodiscard]] BackupResult ReadCentralInto(CliLink& link, CSpeicherManager& manager, const char* title,
                                           const std::string& nativePath);

} // namespace quillon::cli
