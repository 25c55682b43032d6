/*
 * Base behaviour of every page. The constructor takes the page's screen-table row when
 * FindScreenInfo has one, otherwise it loads the description for the number, and it caches the
 * link and memory from the host's services. Create claims pool controls through the page's
 * ClaimScreenControls, then fills texts, updates contents, shows headings, lays out and marks the
 * tab. Each claim helper feeds NoteClaim, so one missing control fails the whole claim. Link
 * questions go out through AskLink, with the handler kept in waiting under the returned ticket;
 * OnLinkAnswer runs and drops it, and a non-empty waiting map makes the page Busy.
 */
#include "PageScreen.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "ControlMessageEvent.h"
#include "ControlPools.h"
#include "DisplayText.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenInfo.h"
#include "ScreenMessages.h"
#include "ScreenRegistry.h"
#include "StateBits.h"
#include "Status.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTimeEdit>
#include <QTreeWidget>

namespace quillon {

PageScreen::PageScreen(ScreenHost* host, int number) : CScreen(host), services(host)
{
    if (const ScreenInfo* info = FindScreenInfo(number))
        UseRow(*info);
    else
        LoadDescription(number, 0);
    // services is null only with a null host; context and memory then stay null and ClaimControls
    // fails.
    if (services != nullptr) {
        context = services->Link();
        memory = services->Memory();
    }
}

int PageScreen::ClaimControls()
{
    bool claimed = false;
    // When BeginClaim sets `claimed`, the page returns kOk without calling ClaimScreenControls
    // again.
    if (!BeginClaim(claimed) || context == nullptr || memory == nullptr)
        return kFailed;
    if (claimed)
        return kOk;
    // Reset before the page claims, so NoteClaim can clear it for any null control; FinishClaim
    // runs only when every claim succeeded.
    claimsComplete = true;
    const std::vector<QWidget*> tabStops = ClaimScreenControls();
    if (!claimsComplete)
        return kFailed;
    FinishClaim(tabStops);
    return kOk;
}

int PageScreen::Create()
{
    // A failed claim stops here, before any step touches controls that may be null.
    if (Failed(ClaimControls()))
        return kFailed;
    FillTexts();
    UpdateContents();
    ShowHeadings();
    Layout();
    MarkCurrentTab();
    return kOk;
}

CMyButton* PageScreen::ClaimButton(int object)
{
    // NoteClaim runs before the null check, so a missing button marks the claim failed.
    CMyButton* button = dialog->Pools().buttonsB.Claim();
    NoteClaim(button);
    if (button == nullptr)
        return nullptr;
    // A missing bitmap leaves the button plain; the page still works.
    static_cast<void>(SetButtonBitmaps(*button, object));
    button->setToolTip(FromCp1252(description.GetTooltip(object)));
    return button;
}

CMyStatic* PageScreen::ClaimLine()
{
    CMyStatic* line = dialog->Pools().texts.Claim();
    NoteClaim(line);
    return line;
}

CMyButton* PageScreen::ClaimCheckBox(int object, int line)
{
    CMyButton* box = dialog->Pools().buttonsA.Claim();
    NoteClaim(box);
    if (box != nullptr)
        box->setText(FromCp1252(Text(object, line)));
    return box;
}

CMyButton* PageScreen::ClaimRadio(int object, int line)
{
    CMyButton* radio = dialog->Pools().buttonsC.Claim();
    NoteClaim(radio);
    if (radio != nullptr)
        radio->setText(FromCp1252(Text(object, line)));
    return radio;
}

QComboBox* PageScreen::ClaimCombo()
{
    QComboBox* combo = dialog->Pools().combos.Claim();
    NoteClaim(combo);
    return combo;
}

QTreeWidget* PageScreen::ClaimList(int headerObject)
{
    QTreeWidget* list = dialog->Pools().lists.Claim();
    NoteClaim(list);
    if (list == nullptr)
        return nullptr;
    QStringList headers;
    // A missing header object leaves the list with zero columns.
    if (const ScreenObject* header = description.GetObject(headerObject))
        for (const std::string& text : header->texts)
            headers << FromCp1252(text);
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(headers);
    return list;
}

QTimeEdit* PageScreen::ClaimTimePicker(int tooltipObject)
{
    QTimeEdit* picker = dialog->Pools().dateTimes.Claim();
    NoteClaim(picker);
    if (picker != nullptr && tooltipObject >= 0)
        picker->setToolTip(FromCp1252(description.GetTooltip(tooltipObject)));
    return picker;
}

QLineEdit* PageScreen::ClaimEdit()
{
    QLineEdit* edit = dialog->Pools().edits.Claim();
    NoteClaim(edit);
    return edit;
}

void PageScreen::RecheckRadio(CMyButton* radio)
{
    if (radio == nullptr)
        return;
    radio->SetCheck(true);
    PostControlMessage(radio, kCtlCheck, 1, 0);
}

int PageScreen::AddFrame(int captionObject)
{
    GroupFrame frame;
    frame.SetKind(kGroupFrameCaptioned);
    frame.SetCaption(FromCp1252(Text(captionObject, 0)));
    frames.push_back(frame);
    // The index is the frame's position in frames, e.g. 0 for the first one added; Frame(index)
    // checks it through at().
    return static_cast<int>(frames.size()) - 1;
}

void PageScreen::Paint(QPainter& painter)
{
    CScreen::Paint(painter);
    // The group frames are drawn after CScreen::Paint, so they lie over what the base paints.
    for (const GroupFrame& frame : frames)
        frame.Draw(painter);
}

void PageScreen::SetLine(CMyStatic* line, const std::string& text)
{
    if (line != nullptr)
        line->SetText(FromCp1252(text));
}

void PageScreen::ShowHeadings()
{
    for (int which = 0; which < 2; ++which) {
        if (CMyStatic* heading = dialog->Heading(which)) {
            heading->SetText(FromCp1252(description.GetHeading(which)));
            heading->show();
        }
    }
}

uint32_t PageScreen::State() const
{
    // Without a dialog the state is 0, so HasState is false for any nonzero bits.
    return dialog != nullptr ? dialog->StateFlags() : 0;
}

bool PageScreen::Connected() const
{
    return HasState(kStateLinkReady);
}

bool PageScreen::JobRunning() const
{
    // Between the jobs of a chain no busy bit is set, yet the chain is still under way.
    return context != nullptr && (context->IsSet(BUSY_ANY) || context->jobMask != 0);
}

void PageScreen::MarkCurrentTab()
{
    // Tab buttons are walked from index 0 until TabButton returns null, so the loop needs no
    // count.
    const int current = row != nullptr ? row->tab : kNoTab;
    for (int i = 0; CMyButton* tab = dialog->TabButton(i); ++i)
        tab->SetCheck(i == current);
}

void PageScreen::EnableTabs(bool enable)
{
    const int area = row != nullptr ? row->workArea : 0;
    for (int i = 0; CMyButton* tab = dialog->TabButton(i); ++i) {
        // A tab is usable only when `enable` holds and TabTarget of the page's work area and this
        // tab index names an existing screen; it is shown either way.
        tab->setEnabled(enable && ScreenExists(TabTarget(area, i)));
        tab->show();
    }
}

void PageScreen::ShowArrows(bool enable)
{
    const std::pair<QWidget*, int> arrows[] = {{dialog->BackButton(), BackScreen()},
                                               {dialog->NextButton(), NextScreen()}};
    for (const auto& [arrow, target] : arrows) {
        // Visibility depends only on the table naming a target. Usability also needs `enable` and
        // an existing target screen, so an arrow to a missing screen shows greyed out.
        Show(arrow, target != kNoScreen);
        Enable(arrow, enable && ScreenExists(target));
    }
}

void PageScreen::Enable(QWidget* control, bool enable)
{
    if (control != nullptr)
        control->setEnabled(enable);
}

void PageScreen::Show(QWidget* control, bool show)
{
    if (control != nullptr)
        control->setVisible(show);
}

int PageScreen::BackScreen() const
{
    return row != nullptr ? row->back : kNoScreen;
}

int PageScreen::NextScreen() const
{
    return row != nullptr ? row->next : kNoScreen;
}

void PageScreen::GoToScreen(int number)
{
    // A job's end belongs to the screen that started it: nobody leaves while one is under way.
    if (number != kNoScreen && !Busy())
        dialog->Post(MSG_GOTO_SCREEN, static_cast<uintptr_t>(number), 0);
}

bool PageScreen::RefuseWhileBusy()
{
    // Waiting for a link answer refuses without a box; only a running job posts a state change and
    // tells the user.
    if (AwaitingLink())
        return true;
    if (!JobRunning())
        return false;
    PostStateChanged();
    Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
    return true;
}

bool PageScreen::ImagesBusy() const
{
    return context != nullptr && context->IsSet(BUSY_IMAGES);
}

bool PageScreen::MayEditImages() const
{
    if (!ImagesBusy())
        return true;
    Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
    return false;
}

void PageScreen::AskLink(uint32_t topic, LinkWork work, AnswerHandler then)
{
    const uint32_t ticket = services->AskLink(screenNumber, topic, std::move(work));
    if (ticket == 0) {
        // A host without a link answers at once: nothing could be sent.
        LinkAnswer none;
        none.topic = topic;
        none.asker = screenNumber;
        // The handler runs at once with a LinkAnswer carrying only topic and asker, so nothing
        // enters waiting and the page does not count as awaiting the link.
        then(none);
        return;
    }
    // The ticket keys the handler until OnLinkAnswer finds it; while any entry is here,
    // AwaitingLink and Busy are true.
    waiting.emplace(ticket, std::move(then));
    // The page's controls show that it waits.
    PostStateChanged();
}

void PageScreen::OnLinkAnswer(const LinkAnswer& answer)
{
    const auto found = waiting.find(answer.ticket);
    // An unknown ticket is ignored, so an answer delivered twice runs its handler once.
    if (found == waiting.end())
        return;
    // The handler is moved out and erased before it runs, so a handler that asks the link again
    // adds its new ticket to a map no longer being looked up. AwaitingLink is false inside it
    // unless other questions are out.
    const AnswerHandler then = std::move(found->second);
    waiting.erase(found);
    then(answer);
    PostStateChanged();
}

MessageAnswer PageScreen::Box(int textEntry, int captionEntry, MessageIcon icon, Topmost topmost,
                              MessageButtons buttons) const
{
    return BoxWithText(MessageText(textEntry), captionEntry, icon, topmost, buttons);
}

MessageAnswer PageScreen::BoxWithText(const std::string& text, int captionEntry, MessageIcon icon,
                                      Topmost topmost, MessageButtons buttons) const
{
    return ShowMessage(text, MessageText(captionEntry), icon, buttons, topmost);
}

void PageScreen::Report(CMyStatic* line, const std::string& text, int captionEntry, MessageIcon icon,
                        Topmost topmost) const
{
    SetLine(line, text);
    BoxWithText(text, captionEntry, icon, topmost);
}

void PageScreen::PostStateChanged()
{
    // Posted rather than handled here: the window deals with the state change after the current
    // message returns.
    dialog->Post(MSG_STATE_CHANGED, 0, 0);
}

void PageScreen::PostUpdateControls()
{
    dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
}

} // namespace quillon
