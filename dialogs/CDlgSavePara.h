#pragma once

#include "QuietKeysDialog.h"

#include <cstdint>

class QCheckBox;

// Asks which parts of a configuration go to the central unit. Bits 0x01..0x04 force a part
// (checked and locked); bits 0x08..0x20 preset and report the choice.
namespace quillon {

inline constexpr uint32_t kSaveForceProgram = 0x01;
inline constexpr uint32_t kSaveForceProgramData = 0x02;
inline constexpr uint32_t kSaveForcePersonalData = 0x04;
inline constexpr uint32_t kSaveProgram = 0x08;
inline constexpr uint32_t kSaveProgramData = 0x10;
inline constexpr uint32_t kSavePersonalData = 0x20;

class CDlgSavePara : public QuietKeysDialog {
    Q_OBJECT
public:
    explicit CDlgSavePara(uint32_t flags, QWidget* parent = nullptr);

    // The word as set on entry; after OK with bits 0x08..0x20 as the boxes were.
    [[nodiscard]] uint32_t Flags() const { return flags_; }
    [[nodiscard]] QCheckBox* ProgramBox() const { return program_; }
    [[nodiscard]] QCheckBox* ProgramDataBox() const { return programData_; }
    [[nodiscard]] QCheckBox* PersonalDataBox() const { return personalData_; }

private:
    void OnProgramDataClicked();
    void OnOk();

    uint32_t flags_;
    QCheckBox* program_;
    QCheckBox* programData_;
    QCheckBox* personalData_;
};

} // namespace quillon
