#pragma once

#include "CScreen.h"
#include "GroupFrame.h"
#include "LinkRequests.h"
#include "MessageSink.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QTimeEdit;
class QTreeWidget;
class QWidget;

// What every page shares: its row of the screen table, claiming pool controls, headings, the area
// tabs, boxes, the window's state, and exchanges asked of the link, answered later on this thread.
namespace quillon {

class CMyButton;
class CMyStatic;
class CSpeicherManager;
class LinkContext;
class ScreenHost;
class ScreenServices;

class PageScreen : public CScreen {
public:
    // Every page is made the same way: claim, fill, update, headings, layout, tab.
    int Create() final;
    int ClaimControls() final;
    // Runs the handler the page gave with the question.
    void OnLinkAnswer(const LinkAnswer& answer) override;
    // The footer frame, then the page's group frames.
    void Paint(QPainter& painter) override;

protected:
    // `number`: the page's row of the screen table.
    PageScreen(ScreenHost* host, int number);

    // The page's own controls, claimed in its fixed order; returns what Tab visits.
    [[nodiscard]] virtual std::vector<QWidget*> ClaimScreenControls() = 0;
    // The texts shown from the start, before the first UpdateContents.
    virtual void FillTexts() {}

    // Pool controls. A button gets the bitmaps and the tooltip of its object. A missing control
    // makes the claim fail.
    [[nodiscard]] CMyButton* ClaimButton(int object);
    [[nodiscard]] CMyStatic* ClaimLine();
    // A check box (pool 2001..) or radio button (pool 2201..) captioned with a text of the description.
    [[nodiscard]] CMyButton* ClaimCheckBox(int object, int line = 0);
    [[nodiscard]] CMyButton* ClaimRadio(int object, int line = 0);
    [[nodiscard]] QComboBox* ClaimCombo();
    // A report list with one column per text of `headerObject`.
    [[nodiscard]] QTreeWidget* ClaimList(int headerObject);
    // A picker of hour and minute; its tooltip from the object when given.
    [[nodiscard]] QTimeEdit* ClaimTimePicker(int tooltipObject = -1);
    [[nodiscard]] QLineEdit* ClaimEdit();
    // Checks a radio again after the page refused a click on another one of its group. The
    // clicked radio has queued "uncheck" for the rest of its group; the check goes into the same
    // queue behind it, so it holds once the queue is through.
    static void RecheckRadio(CMyButton* radio);
    // A captioned group frame drawn by the page, titled with text 0 of the object; its index.
    int AddFrame(int captionObject);
    [[nodiscard]] GroupFrame& Frame(int index) { return frames.at(static_cast<std::size_t>(index)); }
    // For a page's own kinds of control: records a failed claim.
    void NoteClaim(const void* control) { claimsComplete = claimsComplete && control != nullptr; }

    // Texts (Windows-1252) of the description.
    [[nodiscard]] std::string Text(int object, int line) const { return description.GetText(object, line); }
    static void SetLine(CMyStatic* line, const std::string& text);
    void ShowHeadings();

    // The window's state, the link and the memory model.
    [[nodiscard]] uint32_t State() const;
    [[nodiscard]] bool HasState(uint32_t bits) const { return (State() & bits) == bits; }
    [[nodiscard]] bool Connected() const;
    [[nodiscard]] bool JobRunning() const;
    // A job runs or the page waits for an answer of the link: nothing may start or leave.
    [[nodiscard]] bool Busy() const { return JobRunning() || AwaitingLink(); }
    [[nodiscard]] LinkContext& Context() const { return *context; }
    [[nodiscard]] CSpeicherManager& Memory() const { return *memory; }

    // The frame around the page: its own tab pressed, all six shown, usable only when `enable`
    // and leading to a screen there is.
    void MarkCurrentTab();
    void EnableTabs(bool enable);
    // Back and next shown where the page has them, usable only when `enable` and leading to a
    // screen there is.
    void ShowArrows(bool enable);
    static void Enable(QWidget* control, bool enable);
    static void Show(QWidget* control, bool show);
    // Where the back and next buttons lead (kNoScreen for nowhere).
    [[nodiscard]] int BackScreen() const;
    [[nodiscard]] int NextScreen() const;
    void GoToScreen(int number);

    // While a job runs, says so and true; while the page waits for the link, true without a word.
    [[nodiscard]] bool RefuseWhileBusy();
    // Whether a job that reads or writes the memory images runs (jobs swap the read and current
    // images): no page shows an image anew or changes one meanwhile.
    [[nodiscard]] bool ImagesBusy() const;
    // Before a page changes an image or its copy of one: false, after the box that says why, while
    // a job holds the images.
    [[nodiscard]] bool MayEditImages() const;

    // What the page works on: memory, link, choices, names; null only with a null host.
    ScreenServices* services = nullptr;

    // Asks the link's worker for an exchange; `then` gets the answer on this thread, after which
    // the page's controls are refreshed.
    using AnswerHandler = std::function<void(const LinkAnswer& answer)>;
    void AskLink(uint32_t topic, LinkWork work, AnswerHandler then);
    [[nodiscard]] bool AwaitingLink() const { return !waiting.empty(); }

    // Boxes: text and caption from the message table, or the text given with a table caption.
    MessageAnswer Box(int textEntry, int captionEntry, MessageIcon icon, Topmost topmost,
                      MessageButtons buttons = MessageButtons::Ok) const;
    MessageAnswer BoxWithText(const std::string& text, int captionEntry, MessageIcon icon, Topmost topmost,
                              MessageButtons buttons = MessageButtons::Ok) const;
    // An outcome the user is told twice: in the line, and in a box with the same text.
    void Report(CMyStatic* line, const std::string& text, int captionEntry, MessageIcon icon, Topmost topmost) const;
    void PostStateChanged();
    // The page's controls are enabled anew once the window has handled what is queued.
    void PostUpdateControls();

private:
    LinkContext* context = nullptr;
    CSpeicherManager* memory = nullptr;
    bool claimsComplete = true;
    std::vector<GroupFrame> frames;
    std::map<uint32_t, AnswerHandler> waiting;
};

} // namespace quillon
