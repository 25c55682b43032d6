/*
 * Keeps a copy of the current image's bytes whenever the configuration is taken, saved or written.
 * It reports unkept edits by comparing a fresh copy with the kept one.
 */
#include "ConfigurationRecord.h"

#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "Status.h"

namespace quillon {

namespace {

// The current image's bytes; empty while there is none.
std::vector<uint8_t> CurrentBytes(const CSpeicherManager& manager)
{
    const CSpeicher* current = manager.currentImage();
    std::vector<uint8_t> bytes(CSpeicher::kSize);
    // A missing image and a failed read both give empty bytes, so with no image and nothing kept,
    // no edits are reported.
    if (current == nullptr || Failed(current->Read(bytes.data(), 0, CSpeicher::kSize)))
        bytes.clear();
    return bytes;
}

} // namespace

void ConfigurationRecord::Took(ConfigurationOrigin origin, const CSpeicherManager& manager, std::string file,
                               Clock::time_point when)
{
    origin_ = origin;
    file_ = std::move(file);
    when_ = when;
    Keep(manager);
}

void ConfigurationRecord::Saved(const CSpeicherManager& manager, std::string file)
{
    file_ = std::move(file);
    Keep(manager);
}

// Written changes neither the origin nor the file name; it only renews the kept bytes.
void ConfigurationRecord::Written(const CSpeicherManager& manager)
{
    Keep(manager);
}

bool ConfigurationRecord::HasUnkeptEdits(const CSpeicherManager& manager) const
{
    return CurrentBytes(manager) != kept_;
}

void ConfigurationRecord::Keep(const CSpeicherManager& manager)
{
    kept_ = CurrentBytes(manager);
}

} // namespace quillon
