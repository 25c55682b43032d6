/*
 * Reads, writes and edits the names for radio codes kept in a bracket-keyed text file. Load opens
 * the shared copy, or else the program's fallback, and feeds each line to NameFileReader, which
 * tracks the current key and entry index. Format writes the same keys back, so a name that passes
 * CanHold reads back unchanged. Lookups and SetSavedName search entries_ linearly by code.
 */
#include "SensorNameList.h"

#include "AtomicFile.h"
#include "LineReader.h"
#include "Paths.h"
#include "Status.h"
#include "TextHelpers.h"

#include <algorithm>

namespace quillon {
namespace {

constexpr std::string_view kFallbackFolder = "LoaderDaten\\Config";

// A damaged count must not make the program reserve gigabytes; no central knows this many codes.
constexpr uint32_t kMaxEntries = 0xFFFF;

// The order matches the key list passed to ClassifyLine, so its result can be compared with these
// values.
enum Key : int { kCount, kCode, kName, kNext };

// Applies the lines of one file to the list in the order they come.
class NameFileReader {
public:
    explicit NameFileReader(std::vector<SensorName>& entries) : entries_(entries) {}

    void Apply(const std::string& line)
    {
        const int kind = ClassifyLine(line, {"[ANZ]", "[TYP]", "[NAME]", "[NEXT]"});
        // [NEXT] advances the entry index and then becomes the current key, so a value line under
        // it is ignored.
        if (kind == kNext)
            ++index_;
        if (kind != kDataLine) {
            key_ = kind;
            return;
        }
        // For example, "[ANZ]" followed by "3" in hex gives three empty entries; a count above
        // kMaxEntries leaves the list empty, and the index test then drops every later value.
        if (key_ == kCount) {
            // Every count line starts the list over, so the last one counts.
            entries_.clear();
            index_ = 0;
            const uint32_t count = ParseHex32(line);
            if (count <= kMaxEntries)
                entries_.resize(count);
            return;
        }
        // Values past the count are ignored, so the file cannot grow the list beyond its [ANZ].
        if (index_ >= entries_.size())
            return;
        // A second value line under the same key overwrites the first.
        if (key_ == kCode)
            entries_[index_].code = ParseHex32(line);
        else if (key_ == kName)
            entries_[index_].name = line;
    }

private:
    std::vector<SensorName>& entries_;
    int key_ = kUnknownSection; // a value before the first key belongs to nothing
    std::size_t index_ = 0;
};

} // namespace

int SensorNameList::Load(std::string_view sharedDataFolder, std::string_view programFolder, std::string_view fileName)
{
    FilePtr file = OpenFile(JoinPath(sharedDataFolder, fileName), "rb");
    // The fallback is used only when the shared file fails to open, not when it opens and is
    // empty.
    if (!file)
        file = OpenFile(JoinPath(JoinPath(programFolder, kFallbackFolder), fileName), "rb");
    if (!file)
        return kFailed;
    // Lines go straight into entries_; a file without [ANZ] overwrites the kept entries by
    // position instead of clearing them.
    NameFileReader names(entries_);
    LineReader reader(file.get());
    std::string line;
    while (reader.Next(line))
        names.Apply(line);
    return kOk;
}

std::string SensorNameList::Format() const
{
    // The count comes first so that Load sizes the list before any [TYP] value arrives.
    std::string text = "[ANZ]\n" + FormatHex32(static_cast<uint32_t>(entries_.size())) + "\n\n";
    for (const SensorName& entry : entries_)
        text += "[TYP]\n" + FormatHex32(entry.code) + "\n[NAME]\n" + entry.name + "\n[NEXT]\n\n";
    return text;
}

int SensorNameList::Save(std::string_view sharedDataFolder) const
{
    if (entries_.empty())
        return kFailed;
    return ReplaceFileAtomically(JoinPath(sharedDataFolder, kSensorNameFile), Format());
}

std::string SensorNameList::GetSavedName(uint32_t code) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [code](const SensorName& entry) { return entry.code == code; });
    // If a file holds duplicate codes, only the first is found, and SetSavedName renames that same
    // entry.
    return found == entries_.end() ? std::string() : found->name;
}

bool SensorNameList::CanHold(std::string_view name)
{
    // The reader splits longer lines, cuts comments and takes brackets for keys.
    return !name.empty() && name.size() <= kMaxLinePiece && name.find_first_of("\r\n[]") == std::string_view::npos
        && name.find("//") == std::string_view::npos;
}

int SensorNameList::SetSavedName(uint32_t code, std::string_view name)
{
    if (!CanHold(name))
        return kFailed;
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [code](const SensorName& entry) { return entry.code == code; });
    if (found != entries_.end())
        found->name = name;
    else
        entries_.push_back({code, std::string(name)});
    return kOk;
}

const SensorName& SensorNameList::Entry(std::size_t index) const
{
    // A static empty entry lets an out-of-range index still return a reference that outlives the
    // list.
    static const SensorName kNone;
    return index < entries_.size() ? entries_[index] : kNone;
}

} // namespace quillon
