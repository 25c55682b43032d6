#include "MeaningDiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quillon::cli {
namespace {

struct Line {
    std::string text;
    // The lines it is indented under, outermost first.
    std::vector<std::string> context;
    // What the comparison sees: the context's labels and the line itself.
    std::string key;
};

std::size_t Indent(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? text.size() : first;
}

// What names a line among its neighbours: the text before its first ':' ("slot 2", "  block B").
std::string_view Label(std::string_view text)
{
    return text.substr(0, text.find(':'));
}

std::vector<Line> Lines(std::string_view listing)
{
    std::vector<Line> lines;
    std::vector<std::string> open; // the lines above, each indented less than the next
    while (!listing.empty()) {
        const std::size_t end = listing.find('\n');
        std::string text(listing.substr(0, end));
        listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
        if (text.empty())
            continue;
        while (!open.empty() && Indent(open.back()) >= Indent(text))
            open.pop_back();
        Line line{text, open, {}};
        for (const std::string& above : open)
            line.key.append(Label(above)).append(1, '\x1F');
        line.key += text;
        open.push_back(std::move(text));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::vector<std::string> MeaningDiff(std::string_view before, std::string_view after)
{
    const std::vector<Line> a = Lines(before);
    const std::vector<Line> b = Lines(after);
    // Longest common subsequence of the keys, from the ends.
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::vector<uint32_t>> common(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = a[i].key == b[j].key ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);

    std::vector<std::string> out;
    const std::vector<std::string>* shownContext = nullptr;
    const auto show = [&](const Line& line, const char* mark) {
        if (shownContext == nullptr || *shownContext != line.context) {
            for (const std::string& above : line.context)
                out.push_back("  " + above);
            shownContext = &line.context;
        }
        out.push_back(mark + line.text);
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i].key == b[j].key) {
            shownContext = nullptr;
            ++i;
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            show(b[j++], "+ ");
        } else {
            show(a[i++], "- ");
        }
    }
    return out;
}

} // namespace quillon::cli
