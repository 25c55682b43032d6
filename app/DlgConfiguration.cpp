#include "CQuillonDlg.h"

#include "CMyStatic.h"
#include "ConfigurationRecord.h"
#include "DisplayText.h"
#include "FileChoice.h"
#include "MainLayout.h"
#include "ScreenRegistry.h"

#include <QDateTime>

// The line under the logo that says which configuration the window holds and whether it has
// changes that are neither saved to a file nor written into the central unit.
namespace quillon {

namespace {

constexpr int kConfigurationObject = 8;
constexpr int kNewLine = 0;
constexpr int kFileLine = 1;
constexpr int kCentralLine = 2;
constexpr int kUnkeptLine = 3;
constexpr int kTimeFormatLine = 4;
constexpr int kCentralArea = 0;

QString Filled(const std::string& pattern, const QString& value)
{
    QString text = FromCp1252(pattern);
    text.replace(QStringLiteral("%s"), value);
    return text;
}

} // namespace

bool CQuillonDlg::HasUnkeptEdits()
{
    // What a page holds but has not stored yet counts too.
    if (activeScreen)
        activeScreen->CommitEdits();
    return memory != nullptr && configuration.HasUnkeptEdits(*memory);
}

void CQuillonDlg::ShowConfiguration()
{
    const bool shown = memory != nullptr && activeScreen && WorkAreaOf(activeScreen->ScreenNumber()) == kCentralArea;
    configurationLine->setVisible(shown);
    if (!shown)
        return;
    const auto text = [this](int line) { return commonTexts.GetText(kConfigurationObject, line); };
    QString origin;
    switch (configuration.Origin()) {
    case ConfigurationOrigin::New:
        origin = FromCp1252(text(kNewLine));
        break;
    case ConfigurationOrigin::File:
        break;
    case ConfigurationOrigin::Central: {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            configuration.When().time_since_epoch());
        const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds.count());
        origin = Filled(text(kCentralLine), when.toString(FromCp1252(text(kTimeFormatLine))));
        break;
    }
    }
    // A file the configuration was loaded from or saved to names it best.
    if (!configuration.File().empty())
        origin = Filled(text(kFileLine), FromCp1252(DisplayFileName(configuration.File())));
    const bool unkept = configuration.HasUnkeptEdits(*memory);
    configurationLine->SetText(unkept ? origin + QLatin1Char('\n') + FromCp1252(text(kUnkeptLine)) : origin);
}

} // namespace quillon
