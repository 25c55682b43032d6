#include "CQuillonDlg.h"

#include "CMyButton.h"
#include "FileFilters.h"
#include "MainLayout.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "Report.h"
#include "ReportWording.h"
#include "StartIni.h"

// The user-interface language: chosen on the start page, kept in "StartIni.dat".
namespace quillon {

namespace {

constexpr int kMessageTextsObject = 3;
// Line 0: the language's locale name, for Qt's own words.
constexpr int kLocaleObject = 10;

} // namespace

void CQuillonDlg::LoadStartLanguage()
{
    StartIniRead read = ReadStartIni(JoinPath(sharedDataFolder, kStartIniName));
    if (!read.opened)
        read = ReadStartIni(JoinPath(programFolder, kStartIniName));
    if (!read.opened)
        return;
    // Link threads report through posted messages, handled on this thread after the change: no
    // lock is needed to keep them out of it.
    const uint32_t index = read.index.value_or(static_cast<uint32_t>(languageIndex));
    if (index < kLanguageCount)
        SelectLanguage(static_cast<int>(index));
}

void CQuillonDlg::SelectLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount)
        return;
    languageIndex = index;
    languageFolder = NormalizePath(JoinPath(programFolder, "LoaderDaten\\Screen\\") + "\\" +
                                   mainLayout.GetText(kLanguageFoldersObject, index));
    static_cast<void>(commonTexts.Load(languageFolder, kCommonTextsNumber, kCommonTextsObjects));
    for (CMyButton* button : workAreaButtons)
        button->setEnabled(true);
    // The language buttons behave as one radio group.
    for (int k = 0; k < kLanguageCount; ++k)
        LanguageButton(k)->SetCheck(k == index);
    RegisterStartTooltips();
    auto& texts = MessageTexts();
    for (int entry = 0; entry < kMessageTextCount; ++entry)
        texts[static_cast<std::size_t>(entry)] = commonTexts.GetText(kMessageTextsObject, entry);
    UseReportWording(ReportWordingOf(commonTexts));
    UseFileFilters(commonTexts);
    static_cast<void>(qtTranslation.Use(commonTexts.GetText(kLocaleObject, 0)));
    // The language is chosen on the start page, where no job runs that could read these words.
    link.Context().lostLinkWords = {MessageText(kTextLinkLost), MessageText(kTextErrorCaption)};
    update();
}

void CQuillonDlg::SaveStartLanguage()
{
    WriteStartIni(JoinPath(sharedDataFolder, kStartIniName), static_cast<uint32_t>(languageIndex));
}

} // namespace quillon
