/*
 * Collects one line of object 9 per report, in report order, through GetText so that backslash-n
 * becomes a line break.
 */
#include "ReportWording.h"

#include "Report.h"

namespace quillon {

std::vector<std::string> ReportWordingOf(const ScreenDescription& commonTexts)
{
    std::vector<std::string> lines;
    if (commonTexts.GetObject(kReportTextsObject) == nullptr)
        return lines;
    for (int line = 0; line < kReportTextCount; ++line)
        lines.push_back(commonTexts.GetText(kReportTextsObject, line));
    return lines;
}

} // namespace quillon
