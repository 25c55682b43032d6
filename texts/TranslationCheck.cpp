/*
 * Compares a translated screen description with the German one and reports each gap as a data
 * fault. CheckTranslation builds a Comparison over the translated description and path. It feeds
 * that Comparison the two German headings, then every German object. Comparison looks up the
 * translated object with the same number, compares text lines by index, and counts each note in
 * found_. Placeholders extracts the printf-like conversions that are compared.
 */
#include "TranslationCheck.h"

#include "DataFaults.h"

#include <algorithm>
#include <cctype>

namespace quillon {
namespace {

std::string Joined(const std::vector<std::string>& placeholders)
{
    std::string text;
    for (const std::string& placeholder : placeholders)
        text += (text.empty() ? "" : " ") + placeholder;
    // With no placeholders the message shows "keine", so the text never has an empty gap.
    return text.empty() ? "keine" : text;
}

class Comparison {
public:
    Comparison(const ScreenDescription& translated, std::string path) : translated_(translated), path_(std::move(path)) {}

    void Object(int number, const ScreenObject& german)
    {
        const ScreenObject* own = translated_.GetObject(number);
        const std::string where = "Objekt " + std::to_string(number);
        for (std::size_t line = 0; line < german.texts.size(); ++line) {
            const std::string place = where + ", Zeile " + std::to_string(line);
            if (own == nullptr || line >= own->texts.size()) {
                Note(place + " fehlt (Deutsch: \"" + german.texts[line] + "\")", LastLine(own));
                continue;
            }
            const std::vector<std::string> expected = Placeholders(german.texts[line]);
            std::vector<std::string> found = Placeholders(own->texts[line]);
            std::vector<std::string> sortedExpected = expected;
            std::sort(sortedExpected.begin(), sortedExpected.end());
            // Sorting both lists ignores order, so "%s %d" matches "%d %s", while a dropped or
            // extra placeholder fails; the note recomputes the unsorted list to show the
            // translation's own order.
            std::sort(found.begin(), found.end());
            if (found != sortedExpected)
                Note(place + ": Platzhalter " + Joined(Placeholders(own->texts[line])) + " statt " + Joined(expected) +
                         ":\n\"" + own->texts[line] + "\"",
                     own->textLines[line]);
        }
        if (!german.tooltip.empty() && (own == nullptr || own->tooltip.empty()))
            Note(where + ": Tooltip fehlt (Deutsch: \"" + german.tooltip + "\")", LastLine(own));
    }

    void Heading(int which, const std::string& german)
    {
        if (!german.empty() && translated_.GetHeading(which).empty())
            Note("\xDC" "berschrift " + std::to_string(which + 1) + " fehlt (Deutsch: \"" + german + "\")", 0);
    }

    [[nodiscard]] int Found() const { return found_; }

private:
    static int LastLine(const ScreenObject* own)
    {
        return own != nullptr && !own->textLines.empty() ? own->textLines.back() : 0;
    }

    void Note(const std::string& text, int line)
    {
        ++found_;
        NoteDataFault("Screen \"" + path_ + "\"\n" + text, {path_, line});
    }

    const ScreenDescription& translated_;
    std::string path_;
    int found_ = 0;
};

} // namespace

std::vector<std::string> Placeholders(std::string_view text)
{
    std::vector<std::string> found;
    // For "%2.2d", no flags are skipped, "2.2" is taken as width and precision, and 'd' ends it,
    // giving "%2.2d".
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && std::string_view("-+#0").find(text[end]) != std::string_view::npos)
            ++end;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) != 0 || text[end] == '.'))
            ++end;
        // In "50% off" the '%' is followed by a space, which is not a letter, so nothing is added
        // and the search resumes one character later.
        if (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])) != 0) {
            found.emplace_back(text.substr(at, end + 1 - at));
            // Resuming after the letter keeps a placeholder's own characters from being scanned
            // again.
            at = end;
        }
    }
    return found;
}

int CheckTranslation(const ScreenDescription& german, const ScreenDescription& translated, const std::string& path)
{
    Comparison comparison(translated, path);
    comparison.Heading(0, german.GetHeading(0));
    comparison.Heading(1, german.GetHeading(1));
    // Objects the translation has beyond the German count are never looked at.
    for (int number = 0; number < german.GetCount(); ++number) {
        if (const ScreenObject* object = german.GetObject(number))
            comparison.Object(number, *object);
    }
    return comparison.Found();
}

} // namespace quillon
