/*
 * Shows one check box each for program, program data and personal data, preset from a flag word in
 * which force bits check and lock a box and choice bits only check it. Checking program data by
 * hand also checks personal data and locks it. OK writes the three boxes back into the choice
 * bits, keeps every other bit of the word, and accepts. Cancel rejects and leaves the word as it
 * was given.
 */
#include "CDlgSavePara.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace quillon {

CDlgSavePara::CDlgSavePara(uint32_t flags, QWidget* parent)
    : QuietKeysDialog(parent),
      flags_(flags),
      program_(new QCheckBox(QStringLiteral("Programm"), this)),
      programData_(new QCheckBox(QStringLiteral("Programm Daten"), this)),
      personalData_(new QCheckBox(QStringLiteral("Persönliche Daten"), this))
{
    setWindowTitle(QStringLiteral("Was soll gespeichert werden?"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgSavePara::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(programData_, &QCheckBox::clicked, this, &CDlgSavePara::OnProgramDataClicked);

    // The box order matches the bit order: box i uses force bit 0x01 << i and choice bit 0x08 <<
    // i. For example, flags 0x02 | 0x20 lock program data as checked and check personal data.
    const std::array<QCheckBox*, 3> boxes{program_, programData_, personalData_};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (flags & (kSaveForceProgram << i)) {
            boxes[i]->setChecked(true);
            boxes[i]->setEnabled(false);
        }
    }
    // This loop only checks boxes and never unchecks them, so a forced box stays checked even
    // without its choice bit.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (flags & (kSaveProgram << i))
            boxes[i]->setChecked(true);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : boxes)
        layout->addWidget(box);
    layout->addLayout(buttons);
}

// This runs on the clicked signal, which a user click emits and setChecked does not. A word that
// forces program data therefore does not lock personal data.
void CDlgSavePara::OnProgramDataClicked()
{
    // Program data cannot go without the personal data it refers to.
    if (programData_->isChecked()) {
        personalData_->setChecked(true);
        personalData_->setEnabled(false);
    } else {
        // Unchecking only unlocks the box: personal data stays checked until the user clears it.
        personalData_->setEnabled(true);
    }
}

void CDlgSavePara::OnOk()
{
    // Only the three choice bits are cleared, so force bits and any higher bits stay in Flags(). A
    // locked box is still checked, so its choice bit comes back set.
    flags_ &= ~(kSaveProgram | kSaveProgramData | kSavePersonalData);
    if (program_->isChecked())
        flags_ |= kSaveProgram;
    if (programData_->isChecked())
        flags_ |= kSaveProgramData;
    if (personalData_->isChecked())
        flags_ |= kSavePersonalData;
    accept();
}

} // namespace quillon
