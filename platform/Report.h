#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the link jobs and the image files tell the user: which of the numbered report texts, and
// the details (codes, addresses) that fill its "%s" places in order. The window and the command
// line word a report in the user's language from the data folder (line n of the common texts'
// object 9 is the text of report n); the German wording built in here stands in for a line the
// data folder lacks.
namespace quillon {

enum class ReportText : int {
    ErrorCaption,
    InfoCaption,
    TransferFault,
    CommunicationFault,
    NoRestart,
    FirstAccessFailed,
    PortingFailed,
    ReadDataNotTaken,
    DataNotTaken,
    LastDataNotSent,
    VersionInvalid,
    WrittenDataDiffer,
    NothingToUpdate,
    HexFileFault,
    HexSegmentFault,
    HexLinearFault,
    UnknownDataWord,
    CannotOpenToRead,
    CannotOpenToWrite,
    SensorCannotOpenToWrite,
    ImageRowMissing,
    NoImage,
    NoSensorImage,
    ParameterInvalid,
    WrongMask,
    WrongThread,
    Count
};

struct Report {
    ReportText text = ReportText::TransferFault;
    std::vector<std::string> details; // Windows-1252, as every program text

    friend bool operator==(const Report&, const Report&) = default;
};

inline constexpr int kReportTextCount = static_cast<int>(ReportText::Count);

// The built-in German text of a report line, Windows-1252, line breaks as "\n".
[[nodiscard]] std::string GermanReportText(ReportText text);

// `wording` with its "%s" places filled from `details` in order; places without a detail stay
// empty, details without a place are left out.
[[nodiscard]] std::string FillReport(std::string_view wording, const std::vector<std::string>& details);

// The wording of every report line in the user's language (Windows-1252, real line breaks); an
// empty or missing line, or one whose "%s" places differ from the German's, falls back to German.
// Empty: German throughout. Safe to call while other threads word reports.
void UseReportWording(std::vector<std::string> lines);

// A report's text, and a caption's, in the wording in use.
[[nodiscard]] std::string WordReport(const Report& report);
[[nodiscard]] std::string WordCaption(ReportText caption);

} // namespace quillon
