/*
 * Checks the screen description files below a program folder and counts every fault it reports.
 * CheckScreenFiles loads the main layout first, because its language folders object supplies the
 * folder names. One ScreenFilesCheck then loads the common texts and each built screen in every
 * named folder, and tests the bitmaps each description names. The first folder's descriptions are
 * kept by screen number so that later folders can be compared with them. found_ sums both the
 * notes made here and the counts CheckTranslation returns.
 */
#include "ScreenFilesCheck.h"

#include "DataFaults.h"
#include "MainLayout.h"
#include "Paths.h"
#include "ScreenDescription.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TranslationCheck.h"

#include <cstdio>
#include <map>
#include <string>

namespace quillon {
namespace {

class ScreenFilesCheck {
public:
    explicit ScreenFilesCheck(std::string_view programFolder) : programFolder_(programFolder) {}

    // Loads one description and checks it with its bitmaps; false when it could not be read.
    bool Check(ScreenDescription& description, std::string_view folder, int number, int count)
    {
        const std::string path = ScreenDescription::FilePath(folder, number);
        // A failed load is reported as unloadable only when the file is also missing; an existing
        // file that read nothing is caught by the zero-lines test below.
        if (Failed(description.Load(folder, number, count)) && !FileExists(path)) {
            Note("Screen \"" + path + "\"\nkonnte nicht geladen werden", {path, 0});
            return false;
        }
        if (description.GetLinesRead() == 0) {
            Note("Screen \"" + path + Cp1252("\"\nenthält keine Daten"), {path, 0});
            return false;
        }
        for (int object = 0; object < description.GetCount(); ++object) {
            const ScreenObject* record = description.GetObject(object);
            // A null object is skipped; bitmaps and bitmapLines share an index, so each note
            // points at the line that named the bitmap.
            for (std::size_t i = 0; record != nullptr && i < record->bitmaps.size(); ++i)
                CheckBitmap(record->bitmaps[i], {path, record->bitmapLines[i]});
        }
        return true;
    }

    // Checks a translated description against the German one.
    void CheckAgainst(const ScreenDescription& german, const ScreenDescription& translated, std::string_view folder)
    {
        // Both must be loaded; a missing file was already noted by Check, so it is not counted a
        // second time here.
        if (german.IsLoaded() && translated.IsLoaded())
            found_ += CheckTranslation(german, translated, ScreenDescription::FilePath(folder, translated.GetScreenNumber()));
    }

    [[nodiscard]] int Found() const { return found_; }

private:
    void CheckBitmap(const std::string& name, const ReadPosition& where)
    {
        const std::string path = JoinPath(programFolder_, name);
        const FilePtr file = OpenFile(path, "r");
        if (!file) {
            Note("Bitmap \"" + path + "\"\nkonnte nicht geladen werden", where);
            return;
        }
        // Reading a single character is enough to tell an empty file from one with data; the
        // content itself is not checked.
        if (std::fgetc(file.get()) == EOF)
            Note("Bitmap \"" + path + Cp1252("\"\nenthält keine Daten"), where);
    }

    void Note(const std::string& text, const ReadPosition& where)
    {
        // Every note passes through here, so found_ matches the number of notes made.
        ++found_;
        NoteDataFault(text, where);
    }

    std::string programFolder_;
    int found_ = 0;
};

} // namespace

int CheckScreenFiles(std::string_view programFolder)
{
    ScreenFilesCheck check(programFolder);
    const std::string screenFolder = JoinPath(programFolder, "LoaderDaten\\Screen");
    ScreenDescription mainLayout;
    // Without the main layout there are no folder names, so the check stops and returns what it
    // has found so far.
    if (!check.Check(mainLayout, screenFolder, kMainLayoutNumber, kMainLayoutObjects))
        return check.Found();
    std::map<int, ScreenDescription> german;
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string name = mainLayout.GetText(kLanguageFoldersObject, language);
        // The first empty name ends the loop, so no folder after a gap is checked.
        if (name.empty())
            break;
        const std::string languageFolder = JoinPath(screenFolder, name);
        // Language 0, German, is what the others translate.
        const auto checkOne = [&](int number, int count) {
            ScreenDescription description;
            (void)check.Check(description, languageFolder, number, count);
            if (language == 0)
                german.emplace(number, std::move(description));
            else
                check.CheckAgainst(german[number], description, languageFolder);
        };
        checkOne(kCommonTextsNumber, kCommonTextsObjects);
        for (const DescribedScreen& screen : kBuiltScreens)
            checkOne(screen.number, screen.objectCount);
    }
    return check.Found();
}

} // namespace quillon
