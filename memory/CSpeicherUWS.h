#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace quillon {

// The 64 KiB memory image of the environment sensor. Each sensor design revision has its own class
// that knows where that revision keeps its items. The sensor screens edit many bytes in place, so
// several operations hand out pointers into the image; they are given through an out-parameter
// and a status, and nothing is handed out that leaves the image.
//
// Indices beyond a count (and negative ones) make getters return 0, an empty text or a failure
// code, and setters do nothing.
class CSpeicherUWS {
public:
    static constexpr uint32_t kSize = 0x10000;

    virtual ~CSpeicherUWS();
    CSpeicherUWS(const CSpeicherUWS&) = delete;
    CSpeicherUWS& operator=(const CSpeicherUWS&) = delete;

    virtual void Clear();
    // Direct access to the memory, or null when the range leaves the image.
    virtual uint8_t* GetPointer(uint32_t address, uint32_t length);
    [[nodiscard]] virtual int Read(uint8_t* destination, uint32_t address, uint32_t length) const;
    // Copies in, cut at the end of memory.
    [[nodiscard]] virtual int Write(const uint8_t* source, uint32_t address, uint32_t length);
    // The class's revision when the image says it is of that revision, else 0.
    [[nodiscard]] virtual int GetVersion() const = 0;
    // The sensor's software, main and sub version a nibble each (0x23 is 2.3); 0xFF when unknown.
    [[nodiscard]] virtual uint8_t GetSoftwareRevision() const = 0;
    // Twilight mode 1..4 of threshold group k; 0 for a group that does not exist.
    [[nodiscard]] virtual uint8_t GetLevel(int k) const = 0;
    // Returns the stored value, or 0 when the group or the value is out of range (nothing stored).
    virtual int SetLevel(int k, int value) = 0;
    [[nodiscard]] virtual int GetThresholdHeader(uint8_t** out) = 0;
    // Bit 7 set: the sending interval is off; bits 0..6 its value.
    [[nodiscard]] virtual uint8_t GetSendingInterval() const = 0;
    virtual void SetSendingInterval(uint8_t value) = 0;
    // The table of the threshold groups' twilight times (see TwilightWeek).
    [[nodiscard]] virtual int GetTwilightTimes(uint8_t** out) = 0;
    [[nodiscard]] virtual int GetGroupArea(uint8_t** out) = 0;
    [[nodiscard]] virtual int GetCodeCount() const = 0;
    // The sensor's own 24-bit radio code, first byte most significant.
    [[nodiscard]] virtual uint32_t GetOwnCode() const = 0;
    // Upper-case hex of the 3 code bytes of entry i ("69A1B2"), or empty.
    [[nodiscard]] virtual std::string GetCodeHex(int i) const = 0;
    // Entry i of the code list: 3 code bytes and a status byte.
    [[nodiscard]] virtual int GetCodePointer(int i, uint8_t** out) = 0;
    [[nodiscard]] virtual int GetGeneralArea(uint8_t** out) = 0;

protected:
    CSpeicherUWS();

    [[nodiscard]] uint8_t ByteAt(uint32_t address) const;
    void SetByteAt(uint32_t address, uint8_t value);
    // Hands out the address of an area through out; the screens index the area from there.
    // Without out there is nowhere to put it, which is a failure.
    [[nodiscard]] int PointerTo(uint32_t address, uint8_t** out);

    std::unique_ptr<std::array<uint8_t, kSize>> memory_;
};

// A sensor image of the given design revision: only revision 1 exists. Any other shows
// "EEUWS-Design nicht implementiert" and gives none.
[[nodiscard]] std::unique_ptr<CSpeicherUWS> CreateSensorSpeicher(int revision);

} // namespace quillon
