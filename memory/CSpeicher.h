#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillon {

// Group record g as the screens use it: an 8-byte field, a 16-bit field and a flag byte.
struct GroupRecord {
    std::array<uint8_t, 8> field{};
    uint16_t word = 0;
    uint8_t flags = 0;
};

// Device record i split as the screens read it: bytes 0..3, bytes 4..5 and byte 6, little-endian.
struct DeviceRecord {
    uint32_t head = 0;
    uint16_t word = 0;
    uint8_t tail = 0;
};

// One 64 KiB memory image of the central unit. Each design revision has its own class that knows
// where that revision keeps its items; the operations below are the same for all of them, so an
// image of any revision can be read item by item and written into a revision-14 image.
//
// Hex texts are upper-case digit pairs without separators, first byte first. Indices beyond a
// count make getters return an empty text or a failure code and setters do nothing; no operation
// touches memory outside the image, whatever its arguments.
class CSpeicher {
public:
    static constexpr uint32_t kSize = 0x10000;

    virtual ~CSpeicher();
    CSpeicher(const CSpeicher&) = delete;
    CSpeicher& operator=(const CSpeicher&) = delete;

    virtual void Clear();
    // Direct access to the memory, or null when the range leaves the image.
    virtual uint8_t* GetPointer(uint32_t address, uint32_t length);
    [[nodiscard]] virtual int Read(uint8_t* destination, uint32_t address, uint32_t length) const;
    // Copies in, cut at the end of memory.
    [[nodiscard]] virtual int Write(const uint8_t* source, uint32_t address, uint32_t length);
    // The class's revision when byte 3 holds it, else 0.
    [[nodiscard]] virtual int GetVersion() const = 0;
    // Header bytes 2 and 14: the number of the central's firmware program and its build; 0 in
    // revisions that do not keep them.
    [[nodiscard]] virtual uint8_t GetFirmwareProgram() const;
    [[nodiscard]] virtual uint8_t GetFirmwareBuild() const;
    virtual void SetFirmwareProgram(uint8_t value);
    virtual void SetFirmwareBuild(uint8_t value);

    // Location number, display brightness, contrast and key sound: the settings page's bytes 5,
    // 6, 7 and 11.
    [[nodiscard]] virtual std::string GetLocationHex() const;
    virtual void SetLocationHex(std::string_view text);
    [[nodiscard]] virtual std::string GetDisplayBrightnessHex() const;
    virtual void SetDisplayBrightnessHex(std::string_view text);
    [[nodiscard]] virtual std::string GetSettingsHex() const;
    virtual void SetSettingsHex(std::string_view text);
    [[nodiscard]] virtual std::string GetOwnAddressHex() const;
    virtual void SetOwnAddressHex(std::string_view text);
    [[nodiscard]] virtual std::string GetOptionFlagsHex() const;
    virtual void SetOptionFlagsHex(std::string_view text);

    [[nodiscard]] virtual int GetDeviceCount() const;
    [[nodiscard]] virtual std::string GetDeviceHex(int i) const;
    virtual void SetDeviceHex(int i, std::string_view text);

    [[nodiscard]] virtual int GetGroupCount() const;
    [[nodiscard]] virtual int GetGroupBlockOld(int g, uint8_t* destination) const;
    [[nodiscard]] virtual std::string GetGroupWeekHex(int g) const;
    virtual void SetGroupBlockOld(int g, const uint8_t* source);
    virtual void SetGroupWeekHex(int g, std::string_view text);

    [[nodiscard]] virtual int GetDeviceCountA() const;
    [[nodiscard]] virtual std::string GetTimeBlockAHex(int i) const;
    virtual void SetTimeBlockAHex(int i, std::string_view text);
    [[nodiscard]] virtual int GetDeviceCountB() const;
    [[nodiscard]] virtual std::string GetTimeBlockBHex(int i) const;
    virtual void SetTimeBlockBHex(int i, std::string_view text);

    [[nodiscard]] virtual int GetGroupRecordCount() const;
    [[nodiscard]] virtual int GetGroupRecord(int g, GroupRecord* out) const;
    [[nodiscard]] virtual std::string GetGroupRecordHex(int g) const;
    virtual void SetGroupRecord(int g, const GroupRecord& record);
    virtual void SetGroupRecordHex(int g, std::string_view text, int sourceRevision);

    [[nodiscard]] virtual int GetDeviceWordCount() const;
    [[nodiscard]] virtual int GetDeviceWord(int i, uint32_t* out) const;
    [[nodiscard]] virtual std::string GetDeviceWordHex(int i) const;
    virtual void SetDeviceWord(int i, uint32_t value);
    virtual void SetDeviceWordHex(int i, std::string_view text);

    [[nodiscard]] virtual int GetLanguageCount() const;
    [[nodiscard]] virtual int GetNameCount() const;
    [[nodiscard]] virtual int GetNameCount2() const;
    [[nodiscard]] virtual std::string GetTextHex(int language, int n) const;
    virtual void SetTextHex(int language, int n, std::string_view text);
    // Display text of a location number: a city name from 100 on, else the postcode label with the
    // number's two digits.
    [[nodiscard]] virtual std::string GetNumberedText(int language, int number) const;
    [[nodiscard]] virtual uint16_t GetTextIndex(int language, int n) const;
    // Byte 8; a value of 5 or more is repaired to 0.
    [[nodiscard]] virtual int GetLanguage();
    virtual int SetLanguage(int language);
    [[nodiscard]] virtual std::string GetLanguageName(int language) const;
    [[nodiscard]] virtual uint8_t GetOptionFlag(int k) const;
    virtual void SetOptionFlag(int k, uint8_t value);
    [[nodiscard]] virtual uint8_t GetHour() const;
    virtual void SetHour(int hour);
    [[nodiscard]] virtual uint8_t GetMinute() const;
    virtual void SetMinute(int minute);
    [[nodiscard]] virtual uint8_t GetKeySound() const;
    virtual void SetKeySound(int value);
    [[nodiscard]] virtual uint8_t GetDisplayContrast() const;
    virtual void SetDisplayContrast(int value);
    [[nodiscard]] virtual std::string GetText(int language, int n) const;
    virtual void SetText(int language, int n, std::string_view text);

    [[nodiscard]] virtual int GetDevice(int i, DeviceRecord* out) const;
    // which = 0: time block A, otherwise B; 16 bytes.
    [[nodiscard]] virtual int GetTimeBlock(int i, uint8_t* destination, int which) const;
    [[nodiscard]] virtual int GetTimeWordsOld(int i, uint8_t* destination, int which) const;
    virtual void SetTimeBlock(int i, const uint8_t* source, int which);
    virtual void SetTimeWordsOld(int i, const uint8_t* source, int which);
    [[nodiscard]] virtual int GetGroupWeek(int g, uint8_t* destination) const;
    virtual void SetGroupWeek(int g, const uint8_t* source);

    // What sets the design revisions apart (their table: CSpeicherEE.cpp).

    // How a revision keeps its device times: one BCD time and two bytes per device, seven BCD
    // times and two bytes, or seven time words and two bytes (revision 13 on).
    enum class TimeFormat { OneBcd, SevenBcd, Words };

    // Codes of the "Not allowed function" box per operation; 0 where the revision allows it.
    struct NotAllowedCodes {
        int setGroupBlockOld = 0;
        int setGroupWeekHex = 0;
        int setTimeBlockAHex = 0;
        int setTimeBlockBHex = 0;
        int getTimeWordsOld = 0;
        int setTimeWordsOld = 0;
    };

    // Where one design revision keeps the items that moved between revisions. Everything not
    // listed here sits at the same place in all revisions.
    struct Layout {
        int revision = 0;
        bool hasFirmwareProgram = true;
        bool hasFirmwareBuild = true;
        bool groupWeekBcd = false;
        TimeFormat timeFormat = TimeFormat::Words;
        uint32_t timeBlocksA = 0;
        uint32_t timeBlocksB = 0;
        uint32_t groupRecords = 0;
        uint32_t deviceWords = 0;
        uint32_t textBase = 0;
        int textEntries = 0; // text entries per language
        int nameCount = 0;
        int contrastMin = 1;
        int contrastMax = 8;
        NotAllowedCodes notAllowed{};
    };

protected:
    // A table of equal entries: entry i (i < count) lies at base + i * stride, size bytes long.
    struct Table {
        uint32_t base;
        uint32_t stride;
        uint32_t size;
        int count;
    };
    // Tables at the same place in every revision.
    static constexpr Table kDeviceRecords{0x0040, 7, 7, 81};
    static constexpr Table kGroupWeekBlocks{0x0280, 56, 56, 9};

    explicit CSpeicher(const Layout& layout);

    [[nodiscard]] const Layout& GetLayout() const { return layout_; }
    // The layout's revision when byte 3 holds it, else 0.
    [[nodiscard]] int VersionIfStored() const;
    [[nodiscard]] Table GroupRecords() const;
    // "Not allowed function" box with a five-digit code.
    static void ShowNotAllowed(int code);

    // Bounds-checked access for the revision classes: entries and ranges outside their table or
    // the image give null or empty results and are never written.
    [[nodiscard]] static bool InImage(uint64_t address, uint64_t length);
    [[nodiscard]] uint8_t* Entry(const Table& table, int index);
    [[nodiscard]] const uint8_t* Entry(const Table& table, int index) const;
    [[nodiscard]] std::string EntryHex(const Table& table, int index) const;
    // Stores hex text by the rules of the hex setters; returns how many bytes it stored.
    std::size_t StoreEntryHex(const Table& table, int index, std::string_view text);
    [[nodiscard]] std::string HexOf(uint32_t address, uint32_t length) const;
    std::size_t StoreHex(uint32_t address, uint32_t length, std::string_view text);
    [[nodiscard]] uint8_t ByteAt(uint32_t address) const;
    void SetByteAt(uint32_t address, uint8_t value);
    // Characters from address up to the first zero byte, at most maxLength; empty outside the image.
    [[nodiscard]] std::string TextAt(int64_t address, uint32_t maxLength) const;

    std::unique_ptr<std::array<uint8_t, kSize>> memory_;

private:
    [[nodiscard]] Table TimeBlocks(int which) const;
    [[nodiscard]] Table DeviceWords() const;
    // Index of text n of a language in the text table, or -1 outside the languages and names.
    [[nodiscard]] int TextIndex(int language, int n) const;
    [[nodiscard]] Table Texts() const;
    [[nodiscard]] std::string TimeBlockHex(int i, int which) const;
    void StoreTimeBlockHex(int i, std::string_view text, int which);

    const Layout& layout_;
};

// An image of the given design revision (only the low byte counts): 1..6 and 10..14. Any other
// revision shows "EE-Design nicht implementiert" and gives none.
[[nodiscard]] std::unique_ptr<CSpeicher> CreateSpeicher(int revision);

} // namespace quillon
