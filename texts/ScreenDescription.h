#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A screen description file in memory: the wording, bitmap names and tooltips of one screen in one
// language. Each screen decides which control shows which object; the file only supplies content.
namespace quillon {

struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// One numbered object of a description. Font, flag and position are kept although every screen
// lays itself out in code; tools that check data folders still see them.
struct ScreenObject {
    std::string font;
    std::vector<std::string> bitmaps;
    std::vector<int> bitmapLines; // the file line of each bitmap name, for the data check
    uint32_t flag = 0;
    ScreenRect position;
    std::vector<std::string> texts;
    std::vector<int> textLines; // the file line of each text, for the data check
    std::string tooltip;
    int tooltipLine = 0;
};

class ScreenDescription {
public:
    // Reads the file of the screen number below the folder and keeps `count` objects (0..count-1).
    // Objects of an earlier load are dropped first; headings and the screen flag are only ever
    // overwritten by what the file holds. A malformed position line fails the load but keeps what
    // was read before it.
    [[nodiscard]] int Load(std::string_view folder, int screenNumber, int count);
    // The same from a named file of the folder.
    [[nodiscard]] int Load(std::string_view folder, std::string_view fileName, int screenNumber, int count);
    // Frees the objects and empties both headings.
    void Release();

    // Text line of an object with every backslash-n turned into a line break; "Error" when nothing
    // is loaded or the object does not exist, empty when the line does not.
    [[nodiscard]] std::string GetText(int object, int line) const;
    // File name relative to the program folder, or empty.
    [[nodiscard]] std::string GetBitmap(int object, int line) const;
    [[nodiscard]] std::string GetTooltip(int object) const;
    // which = 0: the first heading, otherwise the second.
    [[nodiscard]] const std::string& GetHeading(int which) const;

    [[nodiscard]] bool IsLoaded() const { return !objects_.empty(); }
    [[nodiscard]] uint32_t GetScreenFlag() const { return screenFlag_; }
    [[nodiscard]] int GetScreenNumber() const { return screenNumber_; }
    [[nodiscard]] int GetCount() const { return count_; }
    // Lines other than comments and blank lines in the file last loaded: 0 for an empty file.
    [[nodiscard]] int GetLinesRead() const { return linesRead_; }
    // The object record, or null when it does not exist.
    [[nodiscard]] const ScreenObject* GetObject(int object) const;

    // Program path of the description file of a screen number below the folder.
    [[nodiscard]] static std::string FilePath(std::string_view folder, int screenNumber);

private:
    [[nodiscard]] int LoadPath(const std::string& path, int screenNumber, int count);
    // Empty while nothing is loaded (also after a load with count 0).
    std::vector<ScreenObject> objects_;
    uint32_t screenFlag_ = 0;
    std::string heading1_;
    std::string heading2_;
    int screenNumber_ = 0;
    int count_ = 0;
    int linesRead_ = 0;
};

} // namespace quillon
