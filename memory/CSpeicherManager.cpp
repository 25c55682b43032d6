/*
 * Builds the memory model from a catalogue file. Load resets the tables of the requested parts and
 * prepares an empty template or sensor image. ParseCatalogue then walks the catalogue's bracketed
 * section headers and hands each following file line to that section's loader through a
 * member-function pointer. Sections whose part was not requested are still walked, so the progress
 * bar advances, but their files are not loaded. A successful central load ends by copying the
 * template into a fresh current image. The design tables are then served through bounds-checked
 * lookups, and one function-local static instance is the program's memory model.
 */
#include "CSpeicherManager.h"

#include "CSpeicherUWS.h"
#include "DataFaults.h"
#include "DesignFileParser.h"
#include "LineReader.h"
#include "MessageSink.h"
#include "Paths.h"
#include "Progress.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quillon {

// One catalogue section: which part it belongs to, where the progress bar stands before and after
// each of its files, and how its loader's failure is reported.
struct CSpeicherManager::CatalogueSection {
    // Compared with a whole catalogue line, ignoring case, brackets included.
    const char* name;
    uint32_t part;
    int firstStep;
    int secondStep;
    const char* messagePrefix; // UTF-8
    // Called on this manager with the file path joined to the catalogue's folder; a failed result
    // stops the whole parse.
    int (CSpeicherManager::*loader)(std::string_view);
    // Marks the sections whose successful load sets their part's design-loaded bit.
    bool isDesign;
};

namespace {

// The eight sections use steps 1..16, so a finished walk ends one step above the last section.
constexpr int kProgressEnd = 17;

void SetProgress(Progress* progress, int position)
{
    if (progress != nullptr)
        progress->SetPosition(position);
}

} // namespace

CSpeicherManager::CSpeicherManager()
{
    // Tables start value-initialised, so lookups before any load return empty elements.
    ResetCentralTables();
    ResetSensorTable();
}

CSpeicherManager::~CSpeicherManager() = default;

void CSpeicherManager::ResetCentralTables()
{
    elements_.fill(DesignElement{});
    bits_.fill(DesignBit{});
}

void CSpeicherManager::ResetSensorTable()
{
    sensorElements_.fill(DesignElement{});
}

int CSpeicherManager::LoadAtStartup(std::string_view programFolder)
{
    // Loads both parts with no progress bar, finding the catalogue relative to the normalised
    // program folder.
    return Load(NormalizePath(programFolder), kCatalogueFile, kCentralPart | kSensorPart, nullptr);
}

int CSpeicherManager::PrepareTemplate()
{
    // An existing template is cleared in place; only the first call creates one, and a failed
    // creation aborts the load.
    if (template_) {
        template_->Clear();
    } else {
        template_ = CreateSpeicher(kProgramRevision);
        if (!template_)
            return kFailed;
    }
    // Set on every call, on a new and a reused template alike.
    template_->SetFirmwareProgram(kTemplateFirmwareProgram);
    template_->SetFirmwareBuild(kTemplateFirmwareBuild);
    return kOk;
}

int CSpeicherManager::PrepareSensorImage()
{
    // A reused sensor image is only cleared; otherwise one is created by CreateSensorSpeicher(1).
    if (sensor_) {
        sensor_->Clear();
        return kOk;
    }
    sensor_ = CreateSensorSpeicher(1);
    return sensor_ ? kOk : kFailed;
}

// Builds a separate revision-14 image and copies all kSize bytes of the template into it, so edits
// to the copy never reach the template; any failed step yields null.
std::unique_ptr<CSpeicher> CSpeicherManager::CopyOfTemplate() const
{
    if (!template_)
        return nullptr;
    std::unique_ptr<CSpeicher> copy = CreateSpeicher(kProgramRevision);
    if (!copy)
        return nullptr;
    copy->SetFirmwareProgram(kTemplateFirmwareProgram);
    copy->SetFirmwareBuild(kTemplateFirmwareBuild);
    uint8_t* target = copy->GetPointer(0, CSpeicher::kSize);
    // The whole image is requested as one writable span; a null span or a failed read drops the
    // half-built copy.
    if (target == nullptr || Failed(template_->Read(target, 0, CSpeicher::kSize)))
        return nullptr;
    return copy;
}

int CSpeicherManager::RebuildCurrentFromTemplate()
{
    // The previous current image is released even when the copy fails, which leaves current_ null.
    current_ = CopyOfTemplate();
    return current_ ? kOk : kFailed;
}

int CSpeicherManager::Load(std::string_view folder, std::string_view fileName, uint32_t parts, Progress* progress)
{
    // Only requested parts are reset and prepared, so a sensor reload leaves the central tables
    // and template untouched.
    if (parts & kCentralPart) {
        ResetCentralTables();
        if (Failed(PrepareTemplate()))
            return kFailed;
    }
    if (parts & kSensorPart) {
        ResetSensorTable();
        if (Failed(PrepareSensorImage()))
            return kFailed;
    }
    // Checked after the reset, so an empty file name still leaves the requested parts cleared.
    if (fileName.empty()) {
        ShowError(Cp1252("Kein Pfad in Load übergeben"));
        return kFailed;
    }
    if (Failed(ParseCatalogue(JoinPath(folder, fileName), folder, parts, progress)))
        return kFailed;
    if (parts & kCentralPart)
        (void)RebuildCurrentFromTemplate(); // a new configuration starts as the template
    return kOk;
}

int CSpeicherManager::ReloadSensor(std::string_view folder, std::string_view fileName, Progress* progress)
{
    // ReloadSensor sets the 0..17 range itself; Load only moves the position.
    if (progress != nullptr) {
        progress->SetRange(0, kProgressEnd);
        progress->SetPosition(0);
    }
    return Load(folder, fileName, kSensorPart, progress);
}

int CSpeicherManager::ParseCatalogue(const std::string& path, std::string_view folder, uint32_t parts,
                                     Progress* progress)
{
    const FilePtr file = OpenFile(path, "r");
    if (!file) {
        ShowError("Load \"" + path + "\"\nkonnte nicht geladen werden");
        return kFailed;
    }
    // Cleared before parsing, so the bit is set again only if this run loads a central design
    // file.
    ClearFlags(kCentralDesignLoaded);

    const std::span<const CatalogueSection> sections = CatalogueSections();
    const CatalogueSection* current = nullptr;
    bool inUnknownSection = false;
    std::vector<bool> named(sections.size(), false);
    LineReader reader(file.get(), path);
    std::string line;
    while (reader.Next(line)) {
        // A line naming a known section switches the current section and is not loaded itself.
        const auto known = std::find_if(sections.begin(), sections.end(), [&](const CatalogueSection& section) {
            return EqualsIgnoringCase(line, section.name);
        });
        if (known != sections.end()) {
            current = &*known;
            inUnknownSection = false;
            continue;
        }
        // Any other line containing '[' or ']' counts as an unknown header.
        if (line.find_first_of("[]") != std::string::npos) {
            NoteIgnoredCatalogueLine(line);
            current = nullptr; // a section this program does not know: its lines are ignored
            inUnknownSection = true;
            continue;
        }
        // Lines before the first header are reported one by one. Lines under an unknown header are
        // dropped silently because that header was already reported.
        if (current == nullptr) {
            if (!inUnknownSection)
                NoteDataFault(Cp1252("Load - Zeile außerhalb eines Abschnitts:\n\"") + line + "\"");
            continue;
        }
        // The section's table index, taken by pointer difference. It records that the catalogue
        // named a file for that section, even when its part is not being loaded.
        named[static_cast<std::size_t>(current - sections.data())] = true;

        // Progress moves through the section's steps even for skipped parts. For example, [CITY]
        // sets 5 then 6 whether or not the central part is loaded.
        SetProgress(progress, current->firstStep);
        if (parts & current->part) {
            const std::string filePath = JoinPath(folder, line);
            // The first failure reports the path and aborts, leaving sections loaded earlier in
            // place.
            if (Failed((this->*current->loader)(filePath))) {
                ShowError(Cp1252(current->messagePrefix) + filePath + "\"\nkonnte nicht geladen werden");
                return kFailed;
            }
            if (current->isDesign) {
                if (current->part == kCentralPart)
                    flags_.fetch_or(kCentralDesignLoaded);
                else
                    sensorFlags_.fetch_or(kSensorDesignLoaded);
            }
        }
        SetProgress(progress, current->secondStep);
    }
    // Without one of its files the program runs, but without that part of its knowledge.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!named[i] && (parts & sections[i].part))
            NoteDataFault(Cp1252("Load - Keine Datei für Abschnitt ") + sections[i].name + " angegeben");
    SetProgress(progress, kProgressEnd);
    return kOk;
}

void CSpeicherManager::NoteIgnoredCatalogueLine(const std::string& line)
{
    // A line IsBracketInData accepts is reported as data carrying a bracket; any other line as an
    // unknown section.
    if (IsBracketInData(line)) {
        NoteBracketInData("Load", line);
        return;
    }
    NoteDataFault("Load - Unbekannter Abschnitt, seine Zeilen werden ignoriert:\n\"" + line + "\"");
}

std::span<const CSpeicherManager::CatalogueSection> CSpeicherManager::CatalogueSections()
{
    // Table order is progress order: the section at index n owns steps 2n+1 and 2n+2, so index 0
    // has 1,2 and index 7 has 15,16.
    static constexpr CatalogueSection kSections[] = {
        {"[EE-710]", kCentralPart, 1, 2, "Design \"", &CSpeicherManager::LoadDesign, true},
        {"[DEFAULT-710]", kCentralPart, 3, 4, "Default \"", &CSpeicherManager::LoadDefault, false},
        {"[CITY]", kCentralPart, 5, 6, "Städte \"", &CSpeicherManager::LoadCity, false},
        {"[SPRACHEN]", kCentralPart, 7, 8, "Sprache \"", &CSpeicherManager::LoadSprache, false},
        {"[FASTREAD-710]", kCentralPart, 9, 10, "Fastread \"", &CSpeicherManager::LoadFastread, false},
        {"[EE-730]", kSensorPart, 11, 12, "UWS_Design \"", &CSpeicherManager::LoadSensorDesign, true},
        {"[DEFAULT-730]", kSensorPart, 13, 14, "UWS_Default \"", &CSpeicherManager::LoadSensorDefault, false},
        {"[FASTREAD-730]", kSensorPart, 15, 16, "UWS_Fastread \"", &CSpeicherManager::LoadSensorFastread, false},
    };
    return kSections;
}

int CSpeicherManager::LoadDesign(std::string_view path)
{
    // The central design fills both the element table and the bit table.
    return ParseDesignFile(path, kCentralDesign, elements_, bits_);
}

int CSpeicherManager::LoadSensorDesign(std::string_view path)
{
    // The sensor design has no bit table, so an empty bit argument is passed.
    return ParseDesignFile(path, kSensorDesign, sensorElements_, {});
}

const DesignElement* CSpeicherManager::GetInfoData(uint32_t infoId) const
{
    // An InfoId at or above the table size gives null: 45 gives the last element, 46 gives null.
    return infoId < elements_.size() ? &elements_[infoId] : nullptr;
}

const DesignElement* CSpeicherManager::GetSensorInfoData(uint32_t infoId) const
{
    return infoId < sensorElements_.size() ? &sensorElements_[infoId] : nullptr;
}

const DesignBit* CSpeicherManager::GetDesignBit(uint32_t bitId) const
{
    return bitId < bits_.size() ? &bits_[bitId] : nullptr;
}

CSpeicherManager& SpeicherManager()
{
    // Constructed on first call, with initialisation serialised by the language rules, and shared
    // by every later call.
    static CSpeicherManager manager;
    return manager;
}

} // namespace quillon
