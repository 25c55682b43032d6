#pragma once

#include "PageScreen.h"
#include "SensorOverview.h"

#include <vector>

class QPrinter;
class QTreeWidget;

// Screen 16: the settings of every named threshold group of the sensor in words, read-only, with
// an export to a semicolon-separated file and a printout that adds the receivers of each group.
namespace quillon {

class CScreenUWSOverview : public PageScreen {
public:
    explicit CScreenUWSOverview(ScreenHost* host);

    void UpdateContents() override;
    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void SaveViewState() override;
    void RestoreViewState() override;

    // Asks for a file and writes the list into it; true when it was written.
    bool ExportCsv();
    // Asks for a printer (or a PDF file) and prints the overview there.
    void PrintOverview();
    // Prints on the printer given; the number of pages, or a failure.
    int PrintTo(QPrinter& printer);

    [[nodiscard]] const std::vector<OverviewRow>& Rows() const { return rows; }

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    [[nodiscard]] DescribeCode Describer() const;

    QTreeWidget* list = nullptr;
    CMyButton* exportButton = nullptr;
    CMyButton* printButton = nullptr;
    std::vector<OverviewRow> rows;
};

} // namespace quillon
