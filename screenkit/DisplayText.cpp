/*
 * Converts between Windows-1252 byte strings and QString by going through UTF-8 in both
 * directions.
 */
#include "DisplayText.h"

#include "TextEncoding.h"

namespace quillon {

QString FromCp1252(std::string_view bytes)
{
    return QString::fromStdString(Windows1252ToUtf8(bytes));
}

std::string ToCp1252(const QString& text)
{
    return Utf8ToWindows1252(text.toStdString());
}

} // namespace quillon
