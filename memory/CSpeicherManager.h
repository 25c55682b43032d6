#pragma once

#include "CSpeicher.h"
#include "DesignElement.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class CSpeicherUWS;
class Progress;
struct HexRecord;

// Which of the central's images a getter reads: the one the screens edit (revision 14), or the one
// as the central or the file held it before porting.
enum class ImageCopy { Current, Read };

// The memory model: owns the design tables built from the data folder and every memory image
// (current, read and template image of the central unit, and the sensor image). Screens and jobs
// reach device data only through its operations.
class CSpeicherManager {
public:
    static constexpr uint32_t kCentralDesignLoaded = 2; // bit of flags()
    static constexpr uint32_t kSensorDesignLoaded = 2;  // bit of sensorFlags()
    static constexpr int kCentralInfoIds = 46;
    static constexpr int kSensorInfoIds = 193;
    static constexpr int kDesignBits = 2;
    static constexpr int kProgramRevision = 14;
    static constexpr uint8_t kTemplateFirmwareProgram = 37;
    static constexpr uint8_t kTemplateFirmwareBuild = 65;
    // Parts of the catalogue to load.
    static constexpr uint32_t kCentralPart = 1;
    static constexpr uint32_t kSensorPart = 2;
    // The catalogue, relative to the program's folder.
    static constexpr const char* kCatalogueFile = "LoaderDaten\\Load.cfg";

    CSpeicherManager();
    ~CSpeicherManager();
    CSpeicherManager(const CSpeicherManager&) = delete;
    CSpeicherManager& operator=(const CSpeicherManager&) = delete;

    // ---- Catalogue and loaders -------------------------------------------------------------
    // The catalogue `fileName` below `folder` and every file it names; parts: kCentralPart |
    // kSensorPart. progress, when given, moves through 0..17.
    [[nodiscard]] int Load(std::string_view folder, std::string_view fileName, uint32_t parts, Progress* progress);
    [[nodiscard]] int ReloadSensor(std::string_view folder, std::string_view fileName, Progress* progress);
    // The start-up load, relative to the program's folder.
    int LoadAtStartup(std::string_view programFolder);

    [[nodiscard]] int LoadDesign(std::string_view path);
    [[nodiscard]] int LoadDefault(std::string_view path);
    [[nodiscard]] int LoadCity(std::string_view path);
    [[nodiscard]] int LoadSprache(std::string_view path);
    [[nodiscard]] int LoadFastread(std::string_view path);
    [[nodiscard]] int LoadSensorDesign(std::string_view path);
    [[nodiscard]] int LoadSensorDefault(std::string_view path);
    [[nodiscard]] int LoadSensorFastread(std::string_view path);

    // ---- Storing into the template through the design table -----------------------------------
    [[nodiscard]] int GetData(uint32_t infoId, uint32_t index, std::string_view hexText);
    [[nodiscard]] int GetStadt(uint32_t cityNumber, std::string_view name);
    [[nodiscard]] int GetStadtIndex(uint32_t language, uint32_t index, std::string_view hexText);
    [[nodiscard]] int GetSprache(uint32_t language, std::string_view name);
    [[nodiscard]] int GetPLZSprache(uint32_t language, std::string_view label);
    [[nodiscard]] int GetText(uint32_t language, uint32_t infoId, uint32_t index, std::string_view text);
    enum class InfoDirection { Read, Write };
    [[nodiscard]] int GetInfo(uint32_t posId, uint8_t& byte, InfoDirection direction);
    [[nodiscard]] int UWS_GetData(uint32_t infoId, uint32_t index, std::string_view hexText);

    // ---- Fast-read ranges ---------------------------------------------------------------------
    [[nodiscard]] int GetFastReadRange(int index, uint32_t& start, uint32_t& count) const;
    [[nodiscard]] int GetSensorReadRange(int index, uint32_t& start, uint32_t& count, int& total) const;
    [[nodiscard]] int GetSensorWriteRange(int index, uint32_t& start, uint32_t& count, int& total) const;

    // ---- Image files --------------------------------------------------------------------------
    [[nodiscard]] int SaveHex(std::string_view path, Progress* progress);
    [[nodiscard]] int LoadHex(std::string_view path, Progress* progress);
    [[nodiscard]] int SaveSensorHex(std::string_view path, Progress* progress);
    [[nodiscard]] int LoadSensorHex(std::string_view path, Progress* progress);

    // ---- Porting ------------------------------------------------------------------------------
    // Ports the read image onto a fresh copy of the template; progress runs 0..100.
    [[nodiscard]] int PortReadImage(std::atomic<int>& progress);

    // ---- Design tables ------------------------------------------------------------------------
    [[nodiscard]] uint32_t flags() const { return flags_.load(); }
    [[nodiscard]] uint32_t sensorFlags() const { return sensorFlags_.load(); }
    void ClearFlags(uint32_t mask) { flags_.fetch_and(~mask); }
    void ClearSensorFlags(uint32_t mask) { sensorFlags_.fetch_and(~mask); }
    // For a caller that cleared a bit and puts it back when its work did not happen.
    void SetFlags(uint32_t mask) { flags_.fetch_or(mask); }
    void SetSensorFlags(uint32_t mask) { sensorFlags_.fetch_or(mask); }
    [[nodiscard]] DesignState CentralDesign() const
    {
        return (flags() & kCentralDesignLoaded) != 0 ? DesignState::Loaded : DesignState::Missing;
    }
    [[nodiscard]] DesignState SensorDesign() const
    {
        return (sensorFlags() & kSensorDesignLoaded) != 0 ? DesignState::Loaded : DesignState::Missing;
    }
    // Null for an InfoId outside the table.
    [[nodiscard]] const DesignElement* GetInfoData(uint32_t infoId) const;
    [[nodiscard]] const DesignElement* GetSensorInfoData(uint32_t infoId) const;
    [[nodiscard]] const DesignBit* GetDesignBit(uint32_t bitId) const;

    // ---- Images -------------------------------------------------------------------------------
    [[nodiscard]] CSpeicher* currentImage() const { return current_.get(); }
    [[nodiscard]] CSpeicher* readImage() const { return read_.get(); }
    [[nodiscard]] CSpeicher* templateImage() const { return template_.get(); }
    [[nodiscard]] CSpeicherUWS* sensorImage() const { return sensor_.get(); }
    // A fresh revision-14 image holding a copy of the template.
    [[nodiscard]] int RebuildCurrentFromTemplate();

    // ---- Access to the current image (or the one an ImageCopy names) -------------------------
    [[nodiscard]] int GetImageVersion(ImageCopy copy) const;
    [[nodiscard]] int GetImageFirmwareProgram(ImageCopy copy) const;
    [[nodiscard]] int GetImageFirmwareBuild(ImageCopy copy) const;
    [[nodiscard]] int GetNameCount(ImageCopy copy) const;
    [[nodiscard]] int GetNameCount2(ImageCopy copy) const;
    [[nodiscard]] int GetDeviceWordCount() const;
    [[nodiscard]] int GetTimeBlock(int i, uint8_t* block, int which) const;
    [[nodiscard]] int SetTimeBlock(int i, const uint8_t* block, int which);
    [[nodiscard]] int GetDeviceWord(int i, uint32_t* value) const;
    [[nodiscard]] int SetDeviceWord(int i, uint32_t value);
    [[nodiscard]] int GetDeviceAddress(int i, uint8_t* out) const; // 3 bytes
    [[nodiscard]] int GetGroupRecord(int g, GroupRecord* record) const;
    [[nodiscard]] int SetGroupRecord(int g, const GroupRecord& record);
    [[nodiscard]] int GetGroupWeek(int g, uint8_t* block) const;
    [[nodiscard]] int SetGroupWeek(int g, const uint8_t* block);
    [[nodiscard]] int GetLocation() const;
    [[nodiscard]] int SetLocation(uint8_t value);
    [[nodiscard]] int GetDisplayBrightness() const;
    [[nodiscard]] int SetDisplayBrightness(uint8_t value);
    [[nodiscard]] int GetLanguage() const;
    [[nodiscard]] int SetLanguage(int language);
    [[nodiscard]] std::string GetLanguageName(int language) const;
    [[nodiscard]] int GetDisplayContrast() const;
    [[nodiscard]] int SetDisplayContrast(int value);
    [[nodiscard]] int GetHour() const;
    [[nodiscard]] int SetHour(int hour);
    [[nodiscard]] int GetMinute() const;
    [[nodiscard]] int SetMinute(int minute);
    [[nodiscard]] int GetKeySound() const;
    [[nodiscard]] int SetKeySound(int value);
    [[nodiscard]] int SetOptionFlag(int k, uint8_t value);
    [[nodiscard]] int TestOptionBit(uint8_t mask) const;
    [[nodiscard]] std::string GetNumberedText(int language, int number) const;
    [[nodiscard]] std::string GetName(int n, ImageCopy copy) const;
    [[nodiscard]] int SetName(int n, std::string_view text);
    [[nodiscard]] int StoreReadData(uint32_t address, uint32_t length, const uint8_t* data);
    [[nodiscard]] int ReadCurrent(uint32_t address, uint32_t length, uint8_t* destination) const;
    [[nodiscard]] bool HasReadImage() const { return read_ != nullptr; }
    [[nodiscard]] int CreateReadImage(int revision);
    void DeleteReadImage();
    void DeleteCurrentImage();

    // ---- Sensor image --------------------------------------------------------------------------
    [[nodiscard]] int GetSensorVersion() const;
    [[nodiscard]] int GetSensorSoftwareRevision() const;
    [[nodiscard]] int GetSensorGeneral(uint8_t** out);
    [[nodiscard]] int GetSensorTwilightTimes(uint8_t** out);
    [[nodiscard]] int GetSensorGroups(uint8_t** out);
    [[nodiscard]] int GetSensorThresholdHeader(uint8_t** out);
    [[nodiscard]] int GetSensorThreshold(uint8_t** out, int k);
    // The first byte of the threshold header: not 0 while the sensor switches its groups.
    [[nodiscard]] int GetSensorThresholdsActive() const;
    [[nodiscard]] int GetSensorLevel(int k) const;
    [[nodiscard]] int SetSensorLevel(int k, int value);
    [[nodiscard]] int GetSensorSendingInterval() const;
    [[nodiscard]] int SetSensorSendingInterval(uint8_t value);
    [[nodiscard]] uint32_t GetSensorOwnCode() const;
    [[nodiscard]] int GetSensorCodeCount() const;
    [[nodiscard]] int GetSensorCode(int i, uint8_t** out);
    [[nodiscard]] int StoreSensorData(uint32_t address, uint32_t length, const uint8_t* data);
    [[nodiscard]] int ReadSensor(uint32_t address, uint32_t length, uint8_t* destination) const;
    void DeleteSensorImage();
    [[nodiscard]] int CheckSensorImage();
    [[nodiscard]] int ClearSensorStatus();

private:
    struct CatalogueSection;
    [[nodiscard]] static std::span<const CatalogueSection> CatalogueSections();
    // A bracketed line the catalogue does not know: a misspelt section or a bracket in a file line.
    static void NoteIgnoredCatalogueLine(const std::string& line);
    [[nodiscard]] int ParseCatalogue(const std::string& path, std::string_view folder, uint32_t parts,
                                     Progress* progress);
    [[nodiscard]] int PrepareTemplate();
    [[nodiscard]] int PrepareSensorImage();
    void ResetCentralTables();
    void ResetSensorTable();
    // The image the getters that take an ImageCopy look at.
    [[nodiscard]] const CSpeicher* Selected(ImageCopy copy) const;
    // A sensor image exists and the sensor design is loaded.
    [[nodiscard]] bool SensorDesignReady() const;
    // Porting builds a new image and leaves the manager's images alone; null / failure on error.
    [[nodiscard]] std::unique_ptr<CSpeicher> CopyOfTemplate() const;
    [[nodiscard]] int PortInto(const CSpeicher& read, std::unique_ptr<CSpeicher>& ported,
                               std::atomic<int>& progress) const;

    std::atomic<uint32_t> flags_{0};
    std::array<DesignElement, kCentralInfoIds> elements_{};
    std::array<DesignBit, kDesignBits> bits_{};
    std::unique_ptr<CSpeicher> current_;
    std::unique_ptr<CSpeicher> read_;
    std::unique_ptr<CSpeicher> template_;
    std::vector<std::string> fastRead_;
    std::atomic<uint32_t> sensorFlags_{0};
    std::array<DesignElement, kSensorInfoIds> sensorElements_{};
    std::unique_ptr<CSpeicherUWS> sensor_;
    std::vector<std::string> sensorFastRead_;
    std::vector<std::string> sensorFastWrite_;
};

// The program's one memory model.
[[nodiscard]] CSpeicherManager& SpeicherManager();

} // namespace quillon
