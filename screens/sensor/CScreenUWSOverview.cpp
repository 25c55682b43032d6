/*
 * Shows the overview rows built from the sensor image in a read-only list and offers two outputs
 * from the same rows: a CSV export to a chosen file and a printout through a print dialog.
 * UpdateContents rebuilds the rows from memory and the sensor code, with a describer that forwards
 * to the host's DescribeDevice. ExportCsv and PrintTo reuse the stored rows vector, so both give
 * what the list last showed. Layout puts the export button at the list's lower right, the print
 * button above it, and widens the state column to fit its words.
 */
#include "CScreenUWSOverview.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "FileChoice.h"
#include "FileFilters.h"
#include "LinkContext.h"
#include "ListRows.h"
#include "MessageTexts.h"
#include "OverviewCsv.h"
#include "OverviewPrinter.h"
#include "OverviewPrintout.h"
#include "ScreenHost.h"
#include "StateBits.h"
#include "Status.h"
#include "UserChoices.h"

#include <QFontMetrics>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>

#include <algorithm>
#include <ctime>
#include <initializer_list>

namespace quillon {

namespace {

constexpr int kListObject = 0;
constexpr int kExportObject = 1;
constexpr int kRowTexts = 2;
constexpr int kStateColumn = 3;
constexpr int kActiveText = 7;
constexpr int kInactiveText = 8;
constexpr int kCellPadding = 14;
// Object 3 of the description holds the export outcome texts and the overwrite question, indexed
// by kExported, kNotExported and kOverwriteQuestion.
constexpr int kOutcomeObject = 3;
constexpr int kPrintObject = 4;

constexpr int kExported = 0;
constexpr int kNotExported = 1;
constexpr int kOverwriteQuestion = 2;

constexpr int kListLeft = 50;
constexpr int kListTop = 130;
constexpr int kListWidth = 616;
constexpr int kListHeight = 370;
constexpr int kButtonSize = 64;
constexpr int kButtonGap = 10;

} // namespace

CScreenUWSOverview::CScreenUWSOverview(ScreenHost* host) : PageScreen(host, 16) {}

std::vector<QWidget*> CScreenUWSOverview::ClaimScreenControls()
{
    exportButton = ClaimButton(kExportObject);
    printButton = ClaimButton(kPrintObject);
    list = ClaimList(kListObject);
    // A claim may return null, so texts are set only on controls that exist.
    if (exportButton != nullptr)
        exportButton->setText(FromCp1252(Text(kExportObject, 0)));
    if (printButton != nullptr)
        printButton->setText(FromCp1252(Text(kPrintObject, 0)));
    if (list != nullptr)
        list->setToolTip(FromCp1252(description.GetTooltip(kListObject)));
    return {list, exportButton, printButton};
}

DescribeCode CScreenUWSOverview::Describer() const
{
    // Only the services pointer is captured, so the returned function can be used for as long as
    // that host object lives.
    ScreenServices* host = services;
    return [host](uint32_t code, NameSource source) { return host->DescribeDevice(code, source); };
}

void CScreenUWSOverview::UpdateContents()
{
    // A refresh shows the image anew instead of adding its rows a second time.
    ClearRows(list);
    // rows is kept as a member because export and print read it later.
    rows = BuildOverviewRows(Memory(), Context().sensorCode, Describer(), description);
    for (const OverviewRow& row : rows)
        AddRow(list, {row.cells.begin(), row.cells.end()});
}

void CScreenUWSOverview::Layout()
{
    list->setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
    const int buttonLeft = kListLeft + kListWidth + kButtonGap;
    // Example: the list spans y 130 to 500, so export sits at 436 to 500 and print at 362 to 426,
    // both from x 676.
    const int exportTop = kListTop + kListHeight - kButtonSize;
    exportButton->setGeometry(buttonLeft, exportTop, kButtonSize, kButtonSize);
    printButton->setGeometry(buttonLeft, exportTop - kButtonGap - kButtonSize, kButtonSize, kButtonSize);
    // Before the list is shown its viewport may have no width yet; then the list width less 4 is
    // used.
    const int width = list->viewport()->width() > 0 ? list->viewport()->width() : kListWidth - 4;
    // The state column is as wide as its words need, at least 50; the value column gives it the room.
    const QFontMetrics metrics(list->font());
    int state = 50;
    for (const std::string& text : {Text(kListObject, kStateColumn), Text(kRowTexts, kActiveText),
                                    Text(kRowTexts, kInactiveText)})
        state = std::max(state, metrics.horizontalAdvance(FromCp1252(text)) + kCellPadding);
    // Widths are 0 for the first column, a quarter, 147, the state width, and three quarters less
    // 200 less what the state column grew past 50; e.g. width 612 and state 80 give 0, 153, 147,
    // 80, 229.
    SetColumnWidths(list, {0, width / 4, 147, state, 3 * width / 4 - 200 - (state - 50)});
}

void CScreenUWSOverview::UpdateControls()
{
    const bool idle = !Busy();
    for (QWidget* control : std::initializer_list<QWidget*>{list, exportButton, printButton}) {
        Show(control, true);
        Enable(control, true);
    }
    // The list is enabled only once a sensor design is loaded; this call comes after the loop and
    // overrides its enabling.
    Enable(list, (Memory().sensorFlags() & CSpeicherManager::kSensorDesignLoaded) != 0);
    ShowArrows(idle);
    EnableTabs(idle);
}

void CScreenUWSOverview::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton()) {
        GoToScreen(BackScreen());
    } else if (focus == dialog->NextButton()) {
        GoToScreen(NextScreen());
    } else if (focus == exportButton) {
        // A cancelled file choice also returns false and so shows the not-exported box.
        if (ExportCsv())
            BoxWithText(Text(kOutcomeObject, kExported), kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
        else
            BoxWithText(Text(kOutcomeObject, kNotExported), kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
    } else if (focus == printButton) {
        PrintOverview();
    }
}

bool CScreenUWSOverview::ExportCsv()
{
    UserChoices* choices = services->Choices();
    if (choices == nullptr)
        return false;
    // The overwrite question and its caption go to ChooseFileToSave, so an existing file is
    // confirmed there; an empty path means no file was chosen.
    const std::string path = ChooseFileToSave(*choices, FileFilter(FileKind::OverviewCsv), "csv", std::string(),
                                              Text(kOutcomeObject, kOverwriteQuestion),
                                              MessageText(kTextQuestionCaption));
    if (path.empty())
        return false;
    std::vector<std::string> headings;
    // Headings are object 0's texts, one per overview column.
    for (int column = 0; column < kOverviewColumns; ++column)
        headings.push_back(Text(kListObject, column));
    // Group numbers go into the file only while state kSwitchEW is set.
    const bool withGroupNumbers = HasState(kSwitchEW);
    return Succeeded(WriteOverviewCsv(path, FormatOverviewCsv(headings, rows, withGroupNumbers)));
}

void CScreenUWSOverview::PrintOverview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog chooser(&printer, list != nullptr ? list->window() : nullptr);
    // The whole overview is printed: no selection, no page range; a PDF file is one of the choices.
    chooser.setOption(QAbstractPrintDialog::PrintSelection, false);
    chooser.setOption(QAbstractPrintDialog::PrintPageRange, false);
    chooser.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    chooser.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (chooser.exec() != QDialog::Accepted)
        return;
    static_cast<void>(PrintTo(printer));
}

int CScreenUWSOverview::PrintTo(QPrinter& printer)
{
    // The printout is built anew from memory at each print, with the local time taken now;
    // localtime_r is the POSIX form that fills the caller's struct.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const OverviewPrintout printout = BuildOverviewPrintout(Memory(), Context().sensorCode, Describer(), description,
                                                            rows, HasState(kStateSensorData), local);
    return PrintOverviewPages(printer, printout);
}

void CScreenUWSOverview::SaveViewState()
{
    SaveColumnWidths({list});
}

void CScreenUWSOverview::RestoreViewState()
{
    RestoreColumnWidths({list});
}

} // namespace quillon
