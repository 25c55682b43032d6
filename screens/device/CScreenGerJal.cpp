/*
 * Builds the blind page: five on/off pair rows, three set rows and one option set row. Each set
 * row has its own patch function that writes the edited value into the command's data bytes before
 * sending.
 */
#include "CScreenGerJal.h"

#include "CommandPatches.h"
#include "DeviceCatalogue.h"

namespace quillon {

namespace {

using Row = DevicePage::Row;
using RowKind = DevicePage::RowKind;
using RowInput = DevicePage::RowInput;
constexpr int kSetCaption = 2;

// The slat position goes into data byte 4, while the reversing factor and slat run time go into
// byte 0.
bool PatchSlatPosition(const RowInput& input, CommandBytes& command)
{
    SetDataByte(command, 4, PercentValue(input.edit));
    return true;
}

bool PatchReversingFactor(const RowInput& input, CommandBytes& command)
{
    SetDataByte(command, 0, PercentValue(input.edit));
    return true;
}

bool PatchSlatRunTime(const RowInput& input, CommandBytes& command)
{
    SetDataByte(command, 0, SlatRunTimeValue(input.edit));
    return true;
}

// The dead time goes out only with one of its options chosen.
bool PatchDeadTime(const RowInput& input, CommandBytes& command)
{
    // A negative option means none is chosen, and returning false reports that no command was
    // patched.
    if (input.option < 0)
        return false;
    // The chosen option's index goes into byte 0 and the edited dead time into byte 1.
    SetDataByte(command, 0, static_cast<uint8_t>(input.option));
    SetDataByte(command, 1, DeadTimeValue(input.edit));
    return true;
}

std::vector<Row> JalRows()
{
    return {
        {fn::kJal, RowKind::Pair},
        {fn::kJalWeSo, RowKind::Pair},
        {fn::kJalWeLuPos, RowKind::Pair},
        {fn::kJalWeX, RowKind::Pair},
        {fn::kJalWeStpAb, RowKind::Pair},
        {fn::kJalLamPos, RowKind::Set, 3, "100", PatchSlatPosition, kSetCaption},
        {fn::kJalRevFak, RowKind::Set, 3, "0", PatchReversingFactor, kSetCaption},
        {fn::kJalLamLauf, RowKind::Set, 3, "0.9", PatchSlatRunTime, kSetCaption},
        {fn::kJalTotZeit, RowKind::OptionSet, 3, nullptr, PatchDeadTime, kSetCaption},
    };
}

} // namespace

CScreenGerJal::CScreenGerJal(ScreenHost* host) : DevicePage(host, 22, JalRows()) {}

} // namespace quillon
