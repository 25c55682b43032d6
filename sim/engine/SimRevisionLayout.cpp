/*
 * Turns a revision number into the addresses and formats that moved between revisions of the
 * central's memory. The struct's defaults describe revisions 13 and 14, and each range of older
 * revisions overrides only the fields it changes. Unknown revisions get no layout.
 */
#include "SimRevisionLayout.h"

namespace quillon {

std::optional<SimRevisionLayout> SimRevisionLayout::For(int revision)
{
    // Revisions 7 to 9 and anything above 14 fall outside both ranges.
    const bool known = (revision >= 1 && revision <= 6) || (revision >= 10 && revision <= 14);
    if (!known)
        return std::nullopt;
    SimRevisionLayout layout;
    layout.revision = revision;
    layout.hasHeaderByte2 = revision >= 4;
    layout.hasHeaderByte14 = revision >= 13;
    layout.groupWeekBcd = revision <= 12;
    // Revision 12 changes only the time format and keeps the default blocks. Revisions up to 11
    // also move the blocks and use a 4-byte stride.
    if (revision <= 11) {
        layout.timeFormat = SimTimeFormat::OneBcd;
        layout.timeBlockB = 0x0800;
        layout.timeBlockStride = 4;
        layout.groupRecords = 0x0980;
        layout.deviceWords = 0x0B80;
    } else if (revision == 12) {
        layout.timeFormat = SimTimeFormat::SevenBcd;
    }
    // For example, revision 4 places text 2 of language 1 at TextAddress = 0x7EC0 + 32 * (186 + 2)
    // = 0x9640.
    if (revision == 1) {
        layout.textBase = 0x7EC0;
        layout.textsPerLanguage = 206;
        layout.nameCount = 80;
    } else if (revision <= 3) {
        layout.textBase = 0x7E80;
        layout.textsPerLanguage = 186;
    } else if (revision <= 11) {
        layout.textBase = 0x7EC0;
        layout.textsPerLanguage = 186;
    }
    return layout;
}

} // namespace quillon
