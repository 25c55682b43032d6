/*
 * Turns the user's actions on the device page into writes to the current image. Most edits pass
 * through Edit: it checks MayEditImages, reads the selected device anew, lets a lambda change the
 * device word and the edited block's week program, writes the word and then the week, and rereads
 * the device through Refresh. Time, mode and block choices add their own guards in front of Edit,
 * and deleting a device rewrites only its word. Each write ends by posting MSG_UPDATE_CONTROLS, so
 * the enabled states follow the new image.
 */
#include "CScreenEinGer2.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "DeviceListObjects.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "StateBits.h"
#include "Status.h"

#include <QComboBox>
#include <QTimeEdit>

// What the user's changes on the device list page do to the image.
namespace quillon {

using namespace device_list;

void CScreenEinGer2::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton())
        GoToScreen(BackScreen());
    else if (focus == dialog->NextButton())
        GoToScreen(NextScreen());
    else if (focus == deleteButton)
        AskToDelete();
}

void CScreenEinGer2::OnButtonA(QWidget* focus)
{
    if (focus == optionBox) {
        // The click has already toggled the box, so its state is the option to store.
        const bool on = optionBox->IsChecked();
        Edit([on](DeviceWord& word, WeekProgram&) { word.SetOption(on); });
        return;
    }
    // Only a click on a day button yields a row set; any other focus changes nothing.
    if (const std::optional<RowSet> rows = weekButtons.DaysAfterClick(focus))
        Edit([rows = *rows](DeviceWord&, WeekProgram& week) { week.SetDayRows(rows); });
}

void CScreenEinGer2::OnButtonC(QWidget* focus)
{
    for (std::size_t k = 0; k < blockRadios.size(); ++k)
        if (focus == blockRadios[k])
            ChooseBlock(kBlocks[k]);
    if (const std::optional<int> mode = weekButtons.ModeOf(focus))
        ChooseMode(*mode);
}

void CScreenEinGer2::OnComboSelChange(QWidget* focus)
{
    // An index of -1 means no choice is shown, so nothing is written.
    if (focus == actionCombo && actionCombo->currentIndex() >= 0) {
        const auto action = static_cast<uint8_t>(actionCombo->currentData().toInt());
        Edit([this, action](DeviceWord& word, WeekProgram&) { word.SetAction(block, action); });
    } else if (focus == optionCombo && optionCombo->currentIndex() >= 0) {
        EditTime(static_cast<uint8_t>(optionCombo->currentData().toInt()));
    }
}

void CScreenEinGer2::OnDateTimeChange(const ControlNotice&, QWidget* focus)
{
    if (focus == timePicker)
        EditTime(std::nullopt);
}

void CScreenEinGer2::Edit(const std::function<void(DeviceWord& word, WeekProgram& week)>& change)
{
    // The controls go back to the last read values, so the user's change is visibly undone.
    if (!MayEditImages()) {
        ShowEditing();
        return;
    }
    // The selection is read again, not taken from shown, so the change applies to what the image
    // holds now.
    std::optional<Selection> selection = Selected();
    if (!selection) {
        Refresh();
        return;
    }
    change(selection->slot.word, selection->week);
    // The week is stored only when the word write succeeds; in both cases Refresh rereads the
    // image.
    if (!Failed(Memory().SetDeviceWord(selection->slot.index, selection->slot.word.value())))
        static_cast<void>(StoreDeviceWeek(Memory(), selection->slot.index, block, selection->week));
    Refresh();
    dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
}

void CScreenEinGer2::EditTime(std::optional<uint8_t> chosenOption)
{
    // With no selected day row there is no time to change.
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QTime picked = timePicker->time();
    const TimeOptions options = OffersOptions() ? TimeOptions::Chosen : TimeOptions::Fixed;
    // The lambda runs inside Edit, before this method returns, so capturing the locals by
    // reference is sound. A picker change passes no option, and OptionForTime then gets the row's
    // present word along with the block and options kind.
    Edit([&](DeviceWord&, WeekProgram& week) {
        const uint8_t option = OptionForTime(block, options, chosenOption, week.Time(row));
        const uint16_t time = ComposeTime(TimeCoding::Word, {picked.hour(), picked.minute()}, option);
        // Device programs are edited in slot 0 of the row only.
        static_cast<void>(week.EditTime(row, 0, time));
    });
}

void CScreenEinGer2::ChooseBlock(TimeBlockKind kind)
{
    // Showing the other block reads the image.
    if (kind != block && !MayEditImages()) {
        ShowEditing();
        return;
    }
    // Choosing the block already shown needs no check; Refresh still rereads it.
    block = kind;
    Refresh();
    dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
}

void CScreenEinGer2::ChooseMode(int mode)
{
    // The radio of the mode the block already has: choosing it again would give the rows the mode
    // hides the shown time, unasked.
    if (shown && shown->week.mode() == mode) {
        ShowEditing();
        return;
    }
    Edit([mode](DeviceWord&, WeekProgram& week) { static_cast<void>(week.ChooseMode(mode)); });
}

void CScreenEinGer2::AskToDelete()
{
    // Without the kSwitchBoss state the button does nothing.
    if (!HasState(kSwitchBoss))
        return;
    if (!shown || !MayEditImages()) {
        dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
        return;
    }
    const DeviceSlot slot = shown->slot;
    std::string question = Text(kDelete, 0);
    // Only the first "%s" in the text is replaced by the device's name.
    if (const std::size_t at = question.find("%s"); at != std::string::npos)
        question.replace(at, 2, DeviceName(Memory(), slot));
    // The check is repeated after the question, because a job may have taken the images while the
    // box was open.
    if (BoxWithText(question, kTextQuestionCaption, MessageIcon::Question, Topmost::Yes, MessageButtons::YesNo) !=
            MessageAnswer::Yes ||
        !MayEditImages())
        return;
    // The slot is loaded anew and only Remove changes its word; if loading fails, nothing is
    // written.
    DeviceSlot current;
    if (!Failed(LoadDeviceSlot(Memory(), slot.index, current))) {
        DeviceWord word = current.word;
        word.Remove();
        static_cast<void>(Memory().SetDeviceWord(slot.index, word.value()));
    }
    // The device list is rebuilt from the image after the removal.
    FillDeviceList();
    Refresh();
    dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
}

} // namespace quillon
