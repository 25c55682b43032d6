#pragma once

#include "LanguageCount.h"

// The window's own description files: the layout (the fixed controls' bitmaps, shared by every
// language) and the common texts of each language.
namespace quillon {

inline constexpr int kCommonTextsNumber = 0;
inline constexpr int kCommonTextsObjects = 15;

inline constexpr int kMainLayoutNumber = 999;
inline constexpr int kMainLayoutObjects = 32;

// Object 5 of the layout: line i names the folder of language i below "LoaderDaten\Screen", for at
// most kLanguageCount languages.
inline constexpr int kLanguageFoldersObject = 5;

// Tab k of work area a shows the bitmaps of object 14 + 6 a + k; object 10 is the plain tab.
inline constexpr int kPlainTabObject = 10;
[[nodiscard]] constexpr int TabObject(int area, int tab)
{
    return 14 + 6 * area + tab;
}

} // namespace quillon
