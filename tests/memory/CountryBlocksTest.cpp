/*
 * Checks the country block table: each location number from 0 to 255 belongs to one country, each
 * country's block starts at CountryOffset and holds CitiesOfCountry locations, and the blocks sit
 * back to back. The tests cross-check the three lookups, so a change to one must keep the others
 * consistent.
 */
#include "CountryBlocks.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct LocationCase {
    int location;
    int country;
    int offset; // of that country
};

TEST(CountryBlocksTest, EveryLocationNumberLiesInTheBlockOfItsCountry)
{
    // Each case is traced through all three lookups. For example, location 242 is in country 20,
    // whose block starts at 214, so 242 - 214 = 28 must be below CitiesOfCountry(20).
    const LocationCase cases[] = {
        {0, 0, 0},      {99, 0, 0},     {100, 1, 100},  {107, 1, 100}, {108, 2, 108},
        {123, 4, 123},  {124, 5, 124},  {242, 20, 214}, {243, 21, 243}, {255, 21, 243},
    };
    for (const LocationCase& c : cases) {
        EXPECT_EQ(CountryOfLocation(c.location), c.country) << c.location;
        EXPECT_EQ(CountryOffset(c.country), c.offset) << c.location;
        EXPECT_LT(c.location - c.offset, CitiesOfCountry(c.country)) << c.location;
    }
}

TEST(CountryBlocksTest, OutsideTheTableThereIsNoCountry)
{
    EXPECT_EQ(CountryOfLocation(-1), -1);
    EXPECT_EQ(CountryOfLocation(256), -1);
    // Past the last country, the offset is 256, one past the last location, and the count is 0 for
    // any index outside the table.
    EXPECT_EQ(CountryOffset(22), 256);
    EXPECT_EQ(CountryOffset(99), 256);
    EXPECT_EQ(CitiesOfCountry(22), 0);
    EXPECT_EQ(CitiesOfCountry(-1), 0);
}

TEST(CountryBlocksTest, BlocksFollowEachOtherWithoutGap)
{
    for (int country = 0; country < kCountryCount; ++country) {
        const int first = CountryOffset(country);
        EXPECT_EQ(CountryOfLocation(first), country);
        EXPECT_EQ(CountryOfLocation(first + CitiesOfCountry(country) - 1), country);
        // The next block must start exactly where this one ends, so no location is skipped or
        // shared by two countries.
        EXPECT_EQ(CountryOffset(country + 1), first + CitiesOfCountry(country));
    }
}

} // namespace
} // namespace quillon
