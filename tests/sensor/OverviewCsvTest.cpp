/*
 * Checks the overview's CSV export. CsvField quotes a cell only when it holds a semicolon, a
 * double quote, CR or LF, and doubles any quote inside it. FormatOverviewCsv joins the headings
 * and each row's cells with semicolons and ends every line with CRLF; it leaves out the first
 * column unless group numbers are asked for. WriteOverviewCsv puts that text into a file, and the
 * file test runs python3's csv module over the result to check that each cell comes back as one
 * field. The last test checks that an export replaces a longer file that was already there.
 */
#include "OverviewCsv.h"
#include "SensorOverviewFixture.h"

#include "Paths.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace quillon {
namespace {

struct FieldCase {
    const char* cell;
    const char* field;
};

// A cell without a separator, quote, CR or LF passes unchanged, even when empty or when it holds
// bytes above 127. Otherwise the cell is wrapped in quotes, and each quote inside it is doubled,
// so a cell holding one pair of quotes gains three quote characters at each end.
TEST(CsvFieldTest, OnlyCellsThatWouldSplitAreQuoted)
{
    const FieldCase cases[] = {
        {"", ""},
        {"Helligkeit", "Helligkeit"},
        {"Azimut von 292.5\xB0 bis 22.5\xB0", "Azimut von 292.5\xB0 bis 22.5\xB0"},
        {"Nord;Ost", "\"Nord;Ost\""},
        {"Tor \"hinten\"", "\"Tor \"\"hinten\"\"\""},
        {"zwei\nZeilen", "\"zwei\nZeilen\""},
        {"mit\r", "\"mit\r\""},
    };
    // The cell is streamed after a failure so the report shows which case broke.
    for (const FieldCase& c : cases)
        EXPECT_EQ(CsvField(c.cell), c.field) << c.cell;
}

// An empty OverviewRow{} still gives one separator fewer than the columns written: ";;;" for four
// columns and ";;;;" for five. Every line therefore splits into the same number of fields.
TEST(OverviewCsvTest, EveryLineHasTheSameNumberOfSeparators)
{
    const std::vector<std::string> headings = {"Nr.", "Gruppe", "Einstellung", "Zustand", "Wert"};
    OverviewRow first;
    first.cells = {"0", "Dach", "Helligkeit", "aktiv", "50"};
    const std::vector<OverviewRow> rows = {first, OverviewRow{}};
    EXPECT_EQ(FormatOverviewCsv(headings, rows, false),
              "Gruppe;Einstellung;Zustand;Wert\r\nDach;Helligkeit;aktiv;50\r\n;;;\r\n");
    EXPECT_EQ(FormatOverviewCsv(headings, rows, true),
              "Nr.;Gruppe;Einstellung;Zustand;Wert\r\n0;Dach;Helligkeit;aktiv;50\r\n;;;;\r\n");
    // With no rows, only the heading line is written.
    EXPECT_EQ(FormatOverviewCsv(headings, {}, false), "Gruppe;Einstellung;Zustand;Wert\r\n");
}

// Python's csv module reads the file back: each cell must come back as one field, unchanged.
class OverviewCsvFileTest : public test::SensorOverviewFixture,
                            public ::testing::WithParamInterface<bool> {
protected:
    // The file's records as the csv module reads them (Windows-1252), each field as UTF-8.
    std::vector<std::vector<std::string>> ReadWithPython(const std::string& path)
    {
        // The script joins fields with \x1f and ends each record with \x1e, so semicolons, quotes
        // and line breaks inside a field come through unchanged. newline='' lets the csv reader
        // handle line breaks inside quoted fields itself.
        const std::string script = folder_.Write("read.py",
                                                 "import csv, sys\n"
                                                 "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                                 "    for record in csv.reader(f, delimiter=';'):\n"
                                                 "        sys.stdout.buffer.write('\\x1f'.join(record).encode('utf-8')"
                                                 " + b'\\x1e')\n")
                                       .string();
        // Both paths are put in single quotes for the shell, so a space in the scratch folder does
        // not split the arguments.
        const std::string command = "python3 '" + script + "' '" + ToNativePath(path) + "'";
        std::FILE* pipe = popen(command.c_str(), "r");
        // EXPECT is used rather than ASSERT because this helper returns a value. On a null pipe,
        // records stays empty and the caller's size check fails.
        EXPECT_NE(pipe, nullptr) << "python3 is needed to read the file back";
        std::string output;
        if (pipe != nullptr) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                output.append(buffer, n);
            // A nonzero exit status fails the test: python3 could not run, or its csv module could
            // not read the file.
            EXPECT_EQ(pclose(pipe), 0) << "python3 and its csv module must read the file: " << command;
        }
        std::vector<std::vector<std::string>> records;
        std::size_t start = 0;
        // Splits the output at each \x1e into records and each record at \x1f into fields. The
        // piece after the last \x1f is always pushed, so n separators give n + 1 fields. Text
        // after the final \x1e is ignored.
        for (std::size_t end; (end = output.find('\x1e', start)) != std::string::npos; start = end + 1) {
            std::vector<std::string> fields;
            const std::string record = output.substr(start, end - start);
            std::size_t from = 0;
            for (std::size_t to; (to = record.find('\x1f', from)) != std::string::npos; from = to + 1)
                fields.push_back(record.substr(from, to - from));
            fields.push_back(record.substr(from));
            records.push_back(std::move(fields));
        }
        return records;
    }
};

TEST_P(OverviewCsvFileTest, SampleSensorReadsBackOneFieldPerCell)
{
    const bool withGroupNumbers = GetParam();
    // The names hold a semicolon and quotes, so the export has to quote them for the file to
    // parse.
    NameGroup(0, "Dach;Nord");
    NameGroup(2, "Tor \"hinten\"");
    NameGroup(4, "Garten");
    const std::vector<OverviewRow> rows = BuildOverviewRows(manager_, test::kSampleSensor, Describer(), texts_);
    ASSERT_GT(rows.size(), 3u);
    std::vector<std::string> headings;
    for (int column = 0; column < kOverviewColumns; ++column)
        headings.push_back(Text(0, column));
    const std::string path = ScratchFile("overview.csv");
    ASSERT_EQ(WriteOverviewCsv(path, FormatOverviewCsv(headings, rows, withGroupNumbers)), kOk);

    const auto records = ReadWithPython(path);
    // One heading record, then one record per row, closing empty rows included.
    ASSERT_EQ(records.size(), rows.size() + 1);
    // Without group numbers, column 0 is not in the file, so field c - first of a record holds
    // column c.
    const std::size_t first = withGroupNumbers ? 0 : 1;
    for (std::size_t r = 0; r < records.size(); ++r) {
        ASSERT_EQ(records[r].size(), kOverviewColumns - first) << "record " << r;
        for (std::size_t c = first; c < kOverviewColumns; ++c) {
            // Record 0 holds the headings, and record r holds row r - 1.
            const std::string& cell = r == 0 ? headings[c] : rows[r - 1].cells[c];
            // The file is Windows-1252, and the script decodes it as cp1252 and writes UTF-8, so
            // each cell is converted the same way before the comparison.
            EXPECT_EQ(records[r][c - first], Windows1252ToUtf8(cell)) << "record " << r << " column " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, OverviewCsvFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives each instance a readable name instead of a parameter index.
                             return info.param ? "WithGroupNumbers" : "WithoutGroupNumbers";
                         });

class CsvExportTest : public test::SensorOverviewFixture {};

TEST_F(CsvExportTest, ExportReplacesAnExistingFileWhole)
{
    // The old file is far longer than the new text, so the exact comparison shows that no old
    // bytes are left after the new content.
    const std::string path = WriteScratch("old.csv", std::string(10000, 'x'));
    ASSERT_EQ(WriteOverviewCsv(path, "Gruppe;Einstellung;Zustand;Wert\r\n"), kOk);
    EXPECT_EQ(test::ReadWholeFile(ToNativePath(path)), "Gruppe;Einstellung;Zustand;Wert\r\n");
}

} // namespace
} // namespace quillon
