#include "DataFaultPrinter.h"

#include "Paths.h"
#include "TextEncoding.h"

#include <cstdio>

namespace quillon {
namespace {

// The path alone when no line of the file is at fault (a missing file, an empty one).
void PrintWhere(const std::optional<ReadPosition>& where)
{
    if (!where)
        return;
    const std::string path = Windows1252ToUtf8IfNotUtf8(ToNativePath(where->path));
    if (where->line > 0)
        std::fprintf(stderr, "%s:%d: ", path.c_str(), where->line);
    else
        std::fprintf(stderr, "%s: ", path.c_str());
}

} // namespace

MessageAnswer DataFaultPrinter::Show(const Message& message)
{
    ++count_;
    PrintWhere(CurrentReadPosition());
    return ConsoleMessageSink::Show(message);
}

void DataFaultPrinter::Note(const std::string& text, const std::optional<ReadPosition>& where)
{
    ++count_;
    PrintWhere(where);
    std::fprintf(stderr, "%s\n", Windows1252ToUtf8(text).c_str());
    std::fflush(stderr);
}

} // namespace quillon
