/*
 * Builds the inputs the catalogue tests share: text with CR LF line ends, a catalogue read back
 * from a scratch file, common texts holding objects 5 and 6, and paths into the data folder of the
 * source tree. Each scratch folder is a local of its helper, so the catalogue or texts are read
 * before the helper returns.
 */
#include "CatalogueTestSupport.h"

#include "DeviceCatalogueFile.h"
#include "Paths.h"
#include "Status.h"

#include <gtest/gtest.h>

namespace quillon::test {

std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    // Every line, the last one included, ends in CR LF; an empty list gives an empty string.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

DeviceCatalogue ReadCatalogue(const std::string& text)
{
    ScratchFolder folder;
    folder.Write("Devices.cfg", text);
    DeviceCatalogue catalogue;
    // A failed load only marks the test failed; the catalogue is still returned with whatever it
    // then holds.
    EXPECT_EQ(LoadDeviceCatalogue(JoinPath(folder.ProgramPath(), "Devices.cfg"), catalogue), kOk);
    return catalogue;
}

ScreenDescription CommonTexts(const std::vector<std::string>& typeNames, const std::vector<std::string>& valueTexts)
{
    std::vector<std::string> lines{"[OBJEKT_NR]", "5", "[TEXT]"};
    lines.insert(lines.end(), typeNames.begin(), typeNames.end());
    lines.insert(lines.end(), {"[OBJEKT_NR]", "6", "[TEXT]"});
    lines.insert(lines.end(), valueTexts.begin(), valueTexts.end());
    ScratchFolder folder;
    folder.Write("Screen000.dat", CrLf(lines));
    ScreenDescription texts;
    EXPECT_EQ(texts.Load(folder.ProgramPath(), 0, 15), kOk);
    return texts;
}

std::string ShippedCataloguePath()
{
    // Source folder, then data, then the catalogue folder, then the catalogue file.
    return JoinPath(JoinPath(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"), kDeviceCatalogueFolder),
                    kDeviceCatalogueFile);
}

std::string ShippedLanguageFolder(std::string_view language)
{
    // The language's folder below data\LoaderDaten\Screen of the source tree.
    return JoinPath(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data\\LoaderDaten\\Screen"), language);
}

} // namespace quillon::test
