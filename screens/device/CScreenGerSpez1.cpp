/*
 * Builds screen 21 on DevicePage from seven rows. Three of them are Set rows whose typed number is
 * written into one data byte of the catalogue command: byte 0 for the run time, byte 1 for either
 * position. DevicePage calls AcceptsValue before a row's patch, so a patch only ever sees a value
 * that lies within the function's catalogue range. A value outside the range opens an error box
 * and nothing is sent.
 */
#include "CScreenGerSpez1.h"

#include "CommandPatches.h"
#include "DeviceCatalogue.h"
#include "MessageSink.h"
#include "MessageTexts.h"

namespace quillon {

namespace {

using Row = DevicePage::Row;
using RowKind = DevicePage::RowKind;
using RowInput = DevicePage::RowInput;
constexpr int kSetCaption = 2;
constexpr int kLockCaption = 3; // lock, release
constexpr int kRunCaption = 5;
constexpr int kRangeMessage = 36;

// Only reached after AcceptsValue has checked the edit against the function's minimum and maximum.
bool PatchRunTime(const RowInput& input, CommandBytes& command)
{
    SetDataByte(command, 0, static_cast<uint8_t>(EditInteger(input.edit)));
    return true;
}

bool PatchPosition(const RowInput& input, CommandBytes& command)
{
    SetDataByte(command, 1, static_cast<uint8_t>(EditInteger(input.edit)));
    return true;
}

// The empty initialEdit makes each edit start blank instead of showing the placeholder text.
std::vector<Row> SpecialRows()
{
    // Each value field has its own placeholder text.
    return {
        {fn::kLaufzeit, RowKind::Set, 3, "", PatchRunTime, kSetCaption},
        {fn::kSoPos, RowKind::Set, 8, "", PatchPosition, kSetCaption},
        {fn::kLuPosOnOff, RowKind::Pair, 13},
        {fn::kLuPos, RowKind::Set, 16, "", PatchPosition, kSetCaption},
        {fn::kFrRegen, RowKind::Pair, 21, nullptr, nullptr, kLockCaption},
        {fn::kFrWind, RowKind::Pair, 25, nullptr, nullptr, kLockCaption},
        {fn::kFunktioChange, RowKind::Single, 30, nullptr, nullptr, kRunCaption},
    };
}

// The message's first two "%d" become the range; other percent signs stay as they are.
std::string RangeText(std::string text, int32_t minimum, int32_t maximum)
{
    // Fills the minimum first and the maximum second. For example, "%d to %d" with 0 and 100 gives
    // "0 to 100". With a single "%d" only the minimum goes in, and the loop stops.
    for (const int32_t value : {minimum, maximum}) {
        const std::size_t at = text.find("%d");
        if (at == std::string::npos)
            break;
        text.replace(at, 2, std::to_string(value));
    }
    return text;
}

// True for an empty text or one of spaces only, so a blank edit is refused even when 0 lies in the
// range.
bool Blank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

// Objects 34 and 35 are the status template and its empty mark; object 12 holds the choice
// entries.
CScreenGerSpez1::CScreenGerSpez1(ScreenHost* host) : DevicePage(host, 21, SpecialRows(), Objects{34, 35, 12}) {}

// Without a catalogue record the value is refused silently. at() throws std::out_of_range when the
// row's function lies beyond the record's functions.
bool CScreenGerSpez1::AcceptsValue(const Row& row, const RowInput& input, const DeviceTypeRecord* record)
{
    if (record == nullptr)
        return false;
    const FunctionRecord& function = record->functions.at(static_cast<std::size_t>(row.function));
    const int value = EditInteger(input.edit);
    // Both bounds count as inside the range.
    if (!Blank(input.edit) && value >= function.minimum && value <= function.maximum)
        return true;
    ShowMessage(RangeText(Text(kRangeMessage, 0), function.minimum, function.maximum), MessageText(kTextErrorCaption),
                MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
    return false;
}

} // namespace quillon
