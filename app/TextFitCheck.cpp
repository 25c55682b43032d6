/*
 * Opens a fully set-up dialog offscreen, then walks each language the main layout names and each
 * built screen. For every screen, FitCheck tests each visible heading, text field and button with
 * ControlTextFits. Each misfit becomes a data fault. FindSource traces the shown text back to the
 * active screen's description, then to the common texts, to name file, place and line. The dialog
 * is the shared state, read after each switch, so checks must follow SelectLanguage,
 * SwitchToScreen and the event processing that lays out the controls.
 */
#include "TextFitCheck.h"

#include "AdapterDriver.h"
#include "CMyButton.h"
#include "CMyStatic.h"
#include "CQuillonDlg.h"
#include "ControlPools.h"
#include "ControlTextFit.h"
#include "DataFaults.h"
#include "DisplayText.h"
#include "MainLayout.h"
#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "ScreenFilesCheck.h"
#include "ScreenRegistry.h"

#include <QApplication>

#include <optional>
#include <vector>

namespace quillon {
namespace {

// The file and place a shown text was taken from.
struct TextSource {
    std::string path;
    std::string place;
    int line = 0;
};

// The description line whose text the control shows: the whole line, or, for a line the screen
// fills in ("Sensor %s"), the part before its first placeholder.
std::optional<TextSource> FindSource(const ScreenDescription& description, const std::string& folder,
                                     const std::string& shown)
{
    // An unloaded description yields no source, so the caller moves on to the common texts or to a
    // note naming only the folder.
    if (!description.IsLoaded())
        return std::nullopt;
    const std::string path = ScreenDescription::FilePath(folder, description.GetScreenNumber());
    for (int which = 0; which < 2; ++which) {
        // An empty shown text never matches, so an empty heading is never taken as the source.
        if (!shown.empty() && description.GetHeading(which) == shown)
            return TextSource{path, "\xDC" "berschrift " + std::to_string(which + 1), 0};
    }
    for (int number = 0; number < description.GetCount(); ++number) {
        const ScreenObject* object = description.GetObject(number);
        // A null object contributes no lines; the recorded line number comes from the object's
        // textLines at the same index as the text.
        for (std::size_t line = 0; object != nullptr && line < object->texts.size(); ++line) {
            const std::string text = description.GetText(number, static_cast<int>(line));
            const std::size_t place = text.find('%');
            // A placeholder line matches by prefix only when its part before the first '%' is at
            // least four characters: "Sensor %s" (prefix "Sensor ", 7) matches a shown "Sensor
            // 12", while "ab %s" (3) matches only exactly.
            const bool same = text == shown ||
                              (place != std::string::npos && place > 3 && shown.rfind(text.substr(0, place), 0) == 0);
            if (same)
                return TextSource{path, "Objekt " + std::to_string(number) + ", Zeile " + std::to_string(line),
                                  object->textLines[line]};
        }
    }
    return std::nullopt;
}

class FitCheck {
public:
    // One instance spans all languages and screens, so found_ totals every misfit over the whole
    // run.
    explicit FitCheck(CQuillonDlg& dialog) : dialog_(dialog) {}

    void CheckShown(int screen)
    {
        // Both headings first, then the text pool, then the three button pools; null and hidden
        // controls are skipped below, so only what the screen shows is measured.
        std::vector<const QWidget*> shown = {dialog_.Heading(0), dialog_.Heading(1)};
        const ControlPools& pools = dialog_.Pools();
        for (const CMyStatic* control : pools.texts.Elements())
            shown.push_back(control);
        for (const auto* pool : {&pools.buttonsA, &pools.buttonsB, &pools.buttonsC})
            for (const CMyButton* control : pool->Elements())
                shown.push_back(control);
        for (const QWidget* control : shown) {
            if (control != nullptr && control->isVisible() && !ControlTextFits(*control))
                Note(screen, *control);
        }
    }

    [[nodiscard]] int Found() const { return found_; }

private:
    void Note(int screen, const QWidget& control)
    {
        ++found_;
        // Anything that is not a CMyStatic is taken as a CMyButton, which holds for every control
        // CheckShown collects; the text goes through ToCp1252 before it is compared with the
        // description texts.
        const auto* text = qobject_cast<const CMyStatic*>(&control);
        const std::string shown =
            ToCp1252(text != nullptr ? text->Text() : static_cast<const CMyButton&>(control).text());
        const QSize size = control.size();
        const std::string what = " passt nicht in sein Feld (" + std::to_string(size.width()) + " x " +
                                 std::to_string(size.height()) + ") auf Screen " + std::to_string(screen) +
                                 ":\n\"" + shown + "\"";
        // The active screen's description is searched first and the common texts only when it has
        // no match; with neither, the note names just the language folder.
        const CScreen* active = dialog_.ActiveScreen();
        std::optional<TextSource> source;
        if (active != nullptr)
            source = FindSource(active->Description(), dialog_.LanguageFolder(), shown);
        if (!source)
            source = FindSource(dialog_.CommonTexts(), dialog_.LanguageFolder(), shown);
        // Only with a found source does the note also carry the file path and line.
        if (source)
            NoteDataFault("Screen \"" + source->path + "\"\n" + source->place + what, {source->path, source->line});
        else
            NoteDataFault("Screen - Text in " + dialog_.LanguageFolder() + what);
    }

    CQuillonDlg& dialog_;
    int found_ = 0;
};

} // namespace

int CheckTextFit(const std::string& programFolder, CSpeicherManager& memory)
{
    // No box may wait for an answer, and no adapter is looked for.
    RecordingMessageSink boxes;
    const ScopedMessageSink quiet(boxes);
    AdapterSources nowhere;
    nowhere.ttyClassFolder = nowhere.deviceFolder = nowhere.processFolder = "/nonexistent";
    CQuillonDlg::Setup setup;
    // With the switches that show the most controls.
    setup.commandLine = "-NOMSG4FLAG -BOSS -EXPERT -USEINSCHAZEIT -USEINDAM -USEUWSDAMMULTI";
    setup.programFolder = programFolder;
    setup.screens = CreateScreen;
    setup.memory = &memory;
    setup.adapters = std::make_unique<SysfsAdapterDriver>(nowhere);
    CQuillonDlg dialog(std::move(setup));
    // Showing the dialog and processing events lets the controls take their laid-out sizes before
    // any text is measured.
    dialog.show();
    QApplication::processEvents();

    FitCheck check(dialog);
    for (int language = 0; language < kLanguageCount; ++language) {
        // Languages are taken in order up to the first empty folder name, and at most
        // kLanguageCount of them.
        if (dialog.MainLayout().GetText(kLanguageFoldersObject, language).empty())
            break;
        dialog.SelectLanguage(language);
        for (const DescribedScreen& screen : kBuiltScreens) {
            // A screen that fails to open is skipped without any note.
            if (dialog.SwitchToScreen(screen.number, Fallback::No) < 0)
                continue;
            // Processed again so the new screen's controls are laid out before they are measured.
            QApplication::processEvents();
            check.CheckShown(screen.number);
        }
        dialog.DestroyActiveScreen();
    }
    // A text that misfits on several screens or in several languages counts once for each.
    return check.Found();
}

} // namespace quillon
