#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Where the configuration in the program came from, and whether it has changed since it was last
// taken, saved to a file or written into the central unit. The change is judged by the bytes of
// the current image, so an edit that is undone again is no change.
namespace quillon {

class CSpeicherManager;

enum class ConfigurationOrigin {
    New,     // built from the template: nothing read or loaded yet
    File,    // loaded from a file
    Central, // read from the central unit
};

class ConfigurationRecord {
public:
    using Clock = std::chrono::system_clock;

    // The manager's current image was just taken from `origin`; `file` names a loaded file.
    void Took(ConfigurationOrigin origin, const CSpeicherManager& manager, std::string file = {},
              Clock::time_point when = Clock::now());
    // The current image was saved to `file` or written into the central: what it holds is kept.
    void Saved(const CSpeicherManager& manager, std::string file);
    void Written(const CSpeicherManager& manager);

    [[nodiscard]] ConfigurationOrigin Origin() const { return origin_; }
    // The file loaded or last saved to; empty when there is none.
    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] Clock::time_point When() const { return when_; }
    // The current image differs from what was taken, saved or written last.
    [[nodiscard]] bool HasUnkeptEdits(const CSpeicherManager& manager) const;

private:
    void Keep(const CSpeicherManager& manager);

    ConfigurationOrigin origin_ = ConfigurationOrigin::New;
    std::string file_;
    Clock::time_point when_{};
    std::vector<uint8_t> kept_;
};

} // namespace quillon
