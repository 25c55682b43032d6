#pragma once

#include "CQuillonDlg.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

// The window's languages as tests run them: by their number in the language combo, with the file
// suffix of a grabbed picture and the name a parameterised test is printed with.
namespace quillon::test {

struct LanguageInfo {
    const char* testName; // how a test in this language is named
    const char* suffix;   // appended to a picture's file name ("" for the first language)
};

inline constexpr std::array<LanguageInfo, kLanguageCount> kLanguages{{
    {"German", ""},
    {"English", "-en"},
    {"French", "-fr"},
    {"Italian", "-it"},
    {"Dutch", "-nl"},
}};

// Every language of the window, as test parameters.
[[nodiscard]] inline auto AllLanguages()
{
    return ::testing::Range(0, kLanguageCount);
}

[[nodiscard]] inline std::string LanguageSuffix(int language)
{
    return kLanguages.at(static_cast<std::size_t>(language)).suffix;
}

[[nodiscard]] inline std::string LanguageTestName(int language)
{
    return kLanguages.at(static_cast<std::size_t>(language)).testName;
}

// Names a test instance by the language it runs in; `Param` is the language number or a struct
// with a member `language`.
struct LanguageName {
    std::string operator()(const ::testing::TestParamInfo<int>& info) const { return LanguageTestName(info.param); }
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return LanguageTestName(info.param.language);
    }
};

} // namespace quillon::test
