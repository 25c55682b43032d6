/*
 * Checks docs/GLOSSARY.md in the source tree against the registry and the files on disk.
 * ReadGlossary loads the whole file. CodeSpans pulls every backticked text, and ScreenRows turns
 * the "## Screens" table into GlossaryScreen rows keyed by screen number, splitting lines with
 * Cells and Trim. The three tests then compare those rows with the registry, check each written
 * path, and look for every class header in the spans. ScreenRows reports format faults itself
 * through ADD_FAILURE, so a badly formed row fails the test even when the other checks pass.
 */
#include "ScreenRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// docs/GLOSSARY.md against the source tree: its screen table says what the registry says, every
// path it writes (a backticked text with a slash) exists, and every class file with a name of the
// system's own kind (C + capital) is named in it. Files move and screens are renamed; this keeps
// the glossary telling the truth.
namespace quillon {
namespace {

namespace fs = std::filesystem;

// The build supplies the source root, so these tests read the real tree rather than a copy.
const fs::path kSourceDir = QUILLON_SOURCE_DIR;

std::string ReadGlossary()
{
    std::ifstream in(kSourceDir / "docs" / "GLOSSARY.md", std::ios::binary);
    std::ostringstream text;
    // If the file cannot be opened nothing is copied and the text is empty, so ScreenRows then
    // reports the missing section.
    text << in.rdbuf();
    return text.str();
}

// The texts between backticks, in order.
std::vector<std::string> CodeSpans(const std::string& text)
{
    // A span cannot cross a line and cannot be empty. The pattern is compiled once for all calls.
    static const std::regex kSpan("`([^`\n]+)`");
    std::vector<std::string> spans;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kSpan); it != std::sregex_iterator(); ++it)
        spans.push_back((*it)[1].str());
    return spans;
}

std::string Trim(const std::string& text)
{
    // Only spaces are trimmed, not tabs; an all-space cell gives "". For "  ab " first is 2, the
    // last non-space is 3, so substr(2, 2) gives "ab".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table line "| a | b |".
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    // The leading '|' is dropped, then the line is split on '|'. For "| a | b |" the parts are " a
    // " and " b ", and the final '|' adds no empty cell. Callers pass only lines starting with "|
    // ", so substr(1) always has a character to skip.
    std::istringstream parts(line.substr(1));
    std::string cell;
    while (std::getline(parts, cell, '|'))
        cells.push_back(Trim(cell));
    return cells;
}

// className and description keep their backticks. header is the single span of its cell, or the
// raw cell otherwise. sources holds every span of the source cell.
struct GlossaryScreen {
    std::string title;
    std::string className;
    std::string header;
    std::vector<std::string> sources;
    std::string description;
};

// The rows of the "Screens" section whose first cell is a number, by that number; a number met
// twice is a failure of its own.
std::map<int, GlossaryScreen> ScreenRows(const std::string& glossary)
{
    std::map<int, GlossaryScreen> rows;
    // The heading is found only after a newline, so it cannot be the file's first line.
    const auto start = glossary.find("\n## Screens\n");
    if (start == std::string::npos) {
        ADD_FAILURE() << "docs/GLOSSARY.md has no section \"## Screens\"";
        return rows;
    }
    std::istringstream lines(glossary.substr(start + 1));
    std::string line;
    std::getline(lines, line); // the heading
    // The table ends at the next "## " heading or at the end of the file.
    while (std::getline(lines, line) && line.rfind("## ", 0) != 0) {
        if (line.rfind("| ", 0) != 0)
            continue;
        const std::vector<std::string> cells = Cells(line);
        // Only rows whose first cell is all digits are taken, which skips the header row and the
        // "---" separator row.
        if (cells.empty() || cells[0].empty() || cells[0].find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int number = std::stoi(cells[0]);
        // The six cells are number, title, class, header, sources and description.
        if (cells.size() != 6) {
            ADD_FAILURE() << "screen " << number << ": 6 cells expected in \"" << line << "\"";
            continue;
        }
        const std::vector<std::string> header = CodeSpans(cells[3]);
        GlossaryScreen row{cells[1], cells[2], header.size() == 1 ? header[0] : cells[3], CodeSpans(cells[4]),
                           cells[5]};
        // On a duplicate number the first row stays in the map and the repeat is reported.
        if (!rows.emplace(number, row).second)
            ADD_FAILURE() << "screen " << number << " is listed twice";
    }
    return rows;
}

TEST(ScreenRegistryGlossaryTest, ScreensTableListsEveryRegistryScreenWithItsTitleClassAndFiles)
{
    const std::map<int, GlossaryScreen> rows = ScreenRows(ReadGlossary());
    // The row count must match the registry's range, and each listed number must have a registry
    // row.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kLastScreen - kFirstScreen + 1));
    for (const auto& [number, row] : rows)
        EXPECT_NE(FindScreenInfo(number), nullptr) << "the glossary lists screen " << number << ", the registry not";

    for (int number = kFirstScreen; number <= kLastScreen; ++number) {
        SCOPED_TRACE("screen " + std::to_string(number));
        const ScreenInfo& info = *FindScreenInfo(number);
        const auto found = rows.find(number);
        ASSERT_TRUE(found != rows.end()) << "missing from the glossary's Screens table";
        const GlossaryScreen& row = found->second;
        const std::string className = info.className;

        EXPECT_EQ(row.title, info.title);
        EXPECT_EQ(row.className, "`" + className + "`");
        EXPECT_EQ(fs::path(row.header).filename().string(), className + ".h") << row.header;
        // The source is expected next to the header under the same name: a header "x/CName.h"
        // gives "x/CName.cpp".
        const fs::path folder = fs::path(row.header).parent_path();
        const std::string source = (folder / (className + ".cpp")).generic_string();
        EXPECT_TRUE(std::find(row.sources.begin(), row.sources.end(), source) != row.sources.end())
            << source << " is not in the Source cell";
        EXPECT_EQ(row.description, "`" + std::string(info.descriptionFile) + "`");
        // The description file must exist for both languages.
        for (const char* language : {"Deutsch", "English"})
            EXPECT_TRUE(fs::is_regular_file(kSourceDir / "data" / "LoaderDaten" / "Screen" / language /
                                            info.descriptionFile))
                << language << "/" << info.descriptionFile;
    }
}

TEST(ScreenRegistryGlossaryTest, EveryPathTheGlossaryWritesExists)
{
    int paths = 0;
    for (const std::string& span : CodeSpans(ReadGlossary())) {
        // Only spans containing a slash count as paths.
        if (span.find('/') == std::string::npos)
            continue;
        ++paths;
        const fs::path path = kSourceDir / span;
        // A trailing slash marks a folder; anything else must be a regular file.
        if (span.back() == '/')
            EXPECT_TRUE(fs::is_directory(path)) << "no folder `" << span << "`";
        else
            EXPECT_TRUE(fs::is_regular_file(path)) << "no file `" << span << "`";
    }
    // Two files per screen at least: a glossary whose paths are no longer found is no pass.
    EXPECT_GE(paths, 2 * kLastScreen);
}

TEST(ScreenRegistryGlossaryTest, EveryClassFileOfTheSystemsOwnNamesIsInTheGlossary)
{
    const std::string glossary = ReadGlossary();
    // The spans are put into a set so each class lookup is a direct search.
    const std::set<std::string> spans = [&] {
        const std::vector<std::string> all = CodeSpans(glossary);
        return std::set<std::string>(all.begin(), all.end());
    }();
    // regex_match needs the whole file name to fit: "CScreen.h" matches, "Ctrl.h" does not.
    static const std::regex kClassFile("C[A-Z][A-Za-z0-9]*\\.h");
    int classes = 0;
    for (const char* layer : {"app", "catalogue", "cli", "dialogs", "editing", "link", "memory", "platform",
                              "screenkit", "screens", "sensor", "sim"}) {
        // recursive_directory_iterator throws if a layer folder does not exist, which fails the
        // test.
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / layer)) {
            const std::string file = entry.path().filename().string();
            if (!entry.is_regular_file() || !std::regex_match(file, kClassFile))
                continue;
            ++classes;
            // Dropping ".h" leaves the class name, such as "CScreen".
            const std::string name = file.substr(0, file.size() - 2);
            const std::string path = fs::relative(entry.path(), kSourceDir).generic_string();
            // Either the bare class name or its path relative to the source root in a span is
            // enough.
            EXPECT_TRUE(spans.count(name) != 0 || spans.count(path) != 0)
                << "`" << name << "` (" << path << ") is not in docs/GLOSSARY.md";
        }
    }
    // A lower bound, so a tree where nothing matched cannot pass.
    EXPECT_GE(classes, kLastScreen);
}

} // namespace
} // namespace quillon
