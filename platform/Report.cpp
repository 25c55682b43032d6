/*
 * Words numbered reports: the built-in German table is the default, and lines installed by
 * UseReportWording replace it line by line. Wording picks a line and FillReport puts the details
 * into its "%s" places. g_wording is shared between threads and read or replaced only under
 * g_wordingLock.
 */
#include "Report.h"

#include "TextEncoding.h"

#include <array>
#include <mutex>

namespace quillon {
namespace {

// UTF-8 here; handed out as Windows-1252.
constexpr std::array<std::string_view, kReportTextCount> kGerman = {
    "Fehler...",
    "Info...",
    "Fehler bei Datenübertragung.\n\nCode: %s",
    "Fehler bei Kommunikation.\n\nCode: %s",
    "Zentrale startet nicht neu\nLCode: %s",
    "Erster Speicherzugriff fehlgeschlagen \nLCode: %s",
    "Portierung Fehlgeschlagen\nLCode: %s",
    "Konnte gelesene Daten nicht einpflegen.\n\nCode: %s",
    "Konnte Daten nicht einpflegen\nLCode: %s",
    "Letzte Daten nicht erfolgreich gesendet\nLCode: %s",
    "Zu schreibende Version ungültig.\n\n Bitte dokumentieren Sie ihre letzten Schritte und informieren die "
    "zuständige Entwicklung.\n\nWir Danken für Ihre Mithilfe.\n\nCode: %s",
    "Die Zentrale hält andere Daten als geschrieben.\n\nCode: %s",
    "Keine Daten für Update ausgewählt",
    "Fehler beim Verarbeiten der Hex-Datei",
    "Fehler beim Verarbeiten der Hex-Datei\nSegment Adresse",
    "Fehler beim Verarbeiten der Hex-Datei\nLinear Adresse",
    "Unbekanntes Datenwort gefunden.",
    "Konnte Datei nicht zum lesen öffnen",
    "Konnte Datei nicht zum schreiben öffnen",
    "UWS Konnte Datei nicht zum schreiben öffnen",
    "Konnte Speicher nicht ermitteln an Adresse:\n\n%s",
    "Speicher invalid.",
    "UWS Speicher invalid.",
    "Parameter nicht valid",
    "Fehlerhafte Maskierung",
    "Falscher Thread gestartet",
};

std::mutex g_wordingLock;
std::vector<std::string> g_wording;

// Counts non-overlapping "%s"; "%s%s" gives 2.
int Places(std::string_view text)
{
    int places = 0;
    for (std::size_t at = text.find("%s"); at != std::string_view::npos; at = text.find("%s", at + 2))
        ++places;
    return places;
}

// A user line is taken only when it is non-empty and has as many "%s" places as the German one. A
// translation that lacks the code's "%s" thus falls back to German, so the code still shows. The
// copy returned stays valid after UseReportWording swaps the list.
std::string Wording(ReportText text)
{
    const auto line = static_cast<std::size_t>(text);
    std::string german = GermanReportText(text);
    const std::lock_guard lock(g_wordingLock);
    if (line < g_wording.size() && !g_wording[line].empty() && Places(g_wording[line]) == Places(german))
        return g_wording[line];
    return german;
}

} // namespace

std::string GermanReportText(ReportText text)
{
    const auto line = static_cast<std::size_t>(text);
    // Count, or any other number past the table, gives an empty string.
    return line < kGerman.size() ? Cp1252(kGerman[line]) : std::string();
}

// Example: "A %s B %s" with {"1"} gives "A 1 B ", and with {"1","2","3"} gives "A 1 B 2". The
// search runs over the wording, not the result, so a detail holding "%s" is never filled again.
std::string FillReport(std::string_view wording, const std::vector<std::string>& details)
{
    std::string result;
    std::size_t next = 0;
    std::size_t from = 0;
    for (std::size_t at = wording.find("%s"); at != std::string_view::npos; at = wording.find("%s", from)) {
        result.append(wording.substr(from, at - from));
        if (next < details.size())
            result.append(details[next]);
        ++next;
        from = at + 2;
    }
    result.append(wording.substr(from));
    return result;
}

void UseReportWording(std::vector<std::string> lines)
{
    const std::lock_guard lock(g_wordingLock);
    // The whole list is replaced in one step under the lock.
    g_wording = std::move(lines);
}

std::string WordReport(const Report& report)
{
    return FillReport(Wording(report.text), report.details);
}

std::string WordCaption(ReportText caption)
{
    return Wording(caption);
}

} // namespace quillon
