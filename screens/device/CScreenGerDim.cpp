/*
 * Builds the dimmer page. It lists its rows, patches the typed values into the outgoing command
 * bytes for the two set rows, and asks for confirmation before the reset row runs.
 */
#include "CScreenGerDim.h"

#include "CommandPatches.h"
#include "DeviceCatalogue.h"
#include "MessageSink.h"

namespace quillon {

namespace {

using Row = DevicePage::Row;
using RowKind = DevicePage::RowKind;
using RowInput = DevicePage::RowInput;
constexpr int kSetCaption = 2;
constexpr int kRunCaption = 5;
constexpr int kResetQuestion = 13; // text 0 the question, text 1 its caption

// The edited dimming time becomes two values, written to data bytes 2 and 3.
bool PatchDimmingTime(const RowInput& input, CommandBytes& command)
{
    const std::array<uint8_t, 2> time = DimmingTimeValue(input.edit);
    SetDataByte(command, 2, time[0]);
    SetDataByte(command, 3, time[1]);
    return true;
}

bool PatchIntermediatePosition(const RowInput& input, CommandBytes& command)
{
    // The intermediate position goes into data byte 1 as a percent value.
    SetDataByte(command, 1, PercentValue(input.edit));
    return true;
}

std::vector<Row> DimRows()
{
    return {
        {fn::kTrp, RowKind::Pair},
        {fn::kTrpCnt, RowKind::Set, 3, "180.0", PatchDimmingTime, kSetCaption},
        {fn::kZwi, RowKind::Pair},
        {fn::kZwiManu, RowKind::Pair},
        {fn::kZwiPos, RowKind::Set, 3, "50", PatchIntermediatePosition, kSetCaption},
        {fn::kReset, RowKind::Choice, 3, nullptr, nullptr, kRunCaption},
    };
}

} // namespace

CScreenGerDim::CScreenGerDim(ScreenHost* host) : DevicePage(host, 23, DimRows()) {}

bool CScreenGerDim::Confirms(const Row& row)
{
    // Every row other than reset goes ahead without a question; reset runs only on a Yes.
    if (row.function != fn::kReset)
        return true;
    return ShowMessage(Text(kResetQuestion, 0), Text(kResetQuestion, 1), MessageIcon::Question,
                       MessageButtons::YesNo, Topmost::Yes) == MessageAnswer::Yes;
}

} // namespace quillon
