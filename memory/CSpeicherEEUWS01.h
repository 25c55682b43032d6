/*
 * Gives the revision-1 sensor image its byte layout as fixed absolute offsets and sizes, and
 * overrides the CSpeicherUWS accessors that return values of those areas or pointers into them.
 * Besides these overrides, the manager reads kThresholdHeader, kThresholdBlocks,
 * kThresholdBlockSize and kGroupCount itself to address threshold blocks.
 */
#pragma once

#include "CSpeicherUWS.h"

namespace quillon {

// Sensor design revision 1.
class CSpeicherEEUWS01 : public CSpeicherUWS {
public:
    static constexpr uint32_t kSoftwareRevision = 0x0030;
    static constexpr uint32_t kRevision = 0x0031;
    static constexpr uint32_t kGeneral = 0x0032;
    static constexpr uint32_t kGeneralSize = 8;
    static constexpr uint32_t kThresholdHeader = 0x0100;
    static constexpr uint32_t kThresholdHeaderSize = 6;
    // The blocks follow the 6-byte header with no gap (0x0100 + 6 = 0x0106). Block k starts at
    // 0x0106 + 22·k, so the fifth block (k = 4) spans 0x015E..0x0173.
    static constexpr uint32_t kThresholdBlocks = 0x0106;
    static constexpr uint32_t kThresholdBlockSize = 22;
    static constexpr uint32_t kOwnCode = 0x0310;
    static constexpr uint32_t kSendingInterval = 0x0313;
    static constexpr uint32_t kTwilightTimes = 0x0400;
    static constexpr uint32_t kLevels = 0x04BB;
    static constexpr uint32_t kGroups = 0x0500;
    static constexpr uint32_t kIndexList = 0x050A;
    static constexpr uint32_t kStatus = 0x0537;
    // 45 entries of 4 bytes fill 180 bytes, 0x1200..0x12B3.
    static constexpr uint32_t kCodeList = 0x1200;
    static constexpr uint32_t kCodeEntrySize = 4;
    // Bounds the k the manager accepts for threshold blocks and level reads, 0..4.
    static constexpr int kGroupCount = 5;
    static constexpr int kCodeCount = 45;

    CSpeicherEEUWS01() = default;

    [[nodiscard]] int GetVersion() const override;

    [[nodiscard]] uint8_t GetSoftwareRevision() const override;
    [[nodiscard]] uint8_t GetLevel(int k) const override;
    int SetLevel(int k, int value) override;
    [[nodiscard]] int GetThresholdHeader(uint8_t** out) override;
    [[nodiscard]] uint8_t GetSendingInterval() const override;
    void SetSendingInterval(uint8_t value) override;
    [[nodiscard]] int GetTwilightTimes(uint8_t** out) override;
    [[nodiscard]] int GetGroupArea(uint8_t** out) override;
    [[nodiscard]] int GetCodeCount() const override;
    [[nodiscard]] uint32_t GetOwnCode() const override;
    [[nodiscard]] std::string GetCodeHex(int i) const override;
    [[nodiscard]] int GetCodePointer(int i, uint8_t** out) override;
    [[nodiscard]] int GetGeneralArea(uint8_t** out) override;
};

} // namespace quillon
