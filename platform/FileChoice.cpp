/*
 * Turns a UserChoices dialog result into the final file name: the extension rule is applied after
 * the dialog, and saving asks before replacing an existing file. Two helpers give a display name
 * and a date for file names.
 */
#include "FileChoice.h"

#include "MessageSink.h"
#include "Paths.h"
#include "TextEncoding.h"
#include "TextHelpers.h"
#include "UserChoices.h"

#include <ctime>

namespace quillon {

std::string WithExtension(std::string_view path, std::string_view extension)
{
    // Only the text after the last dot counts: "A.HEX.TXT" with extension "hex" becomes
    // "A.HEX.TXT.hex".
    const std::size_t dot = path.rfind('.');
    if (dot != std::string_view::npos && EqualsIgnoringCase(path.substr(dot + 1), extension))
        return std::string(path);
    return std::string(path) + "." + std::string(extension);
}

std::string ChooseFileToOpen(UserChoices& choices, const std::string& filter, std::string_view extension)
{
    const std::string chosen = choices.FileToOpen(filter);
    return chosen.empty() ? std::string() : WithExtension(chosen, extension);
}

std::string ChooseFileToSave(UserChoices& choices, const std::string& filter, std::string_view extension,
                             const std::string& suggestedName, const std::string& question, const std::string& caption)
{
    const std::string chosen = choices.FileToSave(filter, suggestedName);
    if (chosen.empty())
        return {};
    const std::string path = WithExtension(chosen, extension);
    // The existence check runs on the name with the extension added, so a chosen "DATA" is checked
    // as "DATA.hex".
    if (!FileExists(path))
        return path;
    std::string text = question;
    // Only the first "%s" is replaced, and the path is converted to Windows-1252 to match the rest
    // of the box text.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, Utf8ToWindows1252(ToNativePath(path))); // names on disk are UTF-8
    if (ShowMessage(text, caption, MessageIcon::Question, MessageButtons::YesNo, Topmost::Yes) != MessageAnswer::Yes)
        return {};
    return path;
}

std::string DisplayFileName(const std::string& path)
{
    const std::string native = ToNativePath(path);
    const std::size_t slash = native.find_last_of('/');
    return Utf8ToWindows1252(slash == std::string::npos ? native : native.substr(slash + 1));
}

std::string TodayForFileName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // The 16-byte buffer holds the ten characters of a date with a four-digit year plus its
    // terminator.
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace quillon
