/*
 * Checks that Placeholders lists each printf-style conversion in a text, in order, with its flags,
 * width and precision kept as part of it.
 */
#include "TranslationCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

struct PlaceholderCase {
    const char* text;
    std::vector<std::string> placeholders;
};

class PlaceholdersTest : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(PlaceholdersTest, FindsEachFormattedPlaceInOrder)
{
    EXPECT_EQ(Placeholders(GetParam().text), GetParam().placeholders);
}

// A percent sign with no conversion letter after it, as in "50% weniger" or a trailing "%", yields
// nothing, while "%%s" still yields "%s".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceholdersTest,
    ::testing::Values(PlaceholderCase{"Datei %s", {"%s"}}, PlaceholderCase{"%d%", {"%d"}},
                      PlaceholderCase{"%2.2d:%2.2d Uhr", {"%2.2d", "%2.2d"}}, PlaceholderCase{"50% weniger", {}},
                      PlaceholderCase{"%-3d und %e, %a", {"%-3d", "%e", "%a"}}, PlaceholderCase{"100%", {}},
                      PlaceholderCase{"%%s", {"%s"}}, PlaceholderCase{"", {}}));

} // namespace
} // namespace quillon
