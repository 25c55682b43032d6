/*
 * Answers country questions by walking kCitiesPerCountry and summing block sizes up to the country
 * or location asked for.
 */
#include "CountryBlocks.h"

namespace quillon {

static_assert(
    [] {
        int sum = 0;
        for (const int count : kCitiesPerCountry)
            sum += count;
        return sum;
    }() == kLocationCount,
    "the country blocks cover every location number once");

int CountryOffset(int country)
{
    int offset = 0;
    // Country 2 sums 100 + 8 = 108; a negative country skips the loop and gives 0.
    for (int c = 0; c < country && c < kCountryCount; ++c)
        offset += kCitiesPerCountry[static_cast<std::size_t>(c)];
    return offset;
}

int CitiesOfCountry(int country)
{
    return country >= 0 && country < kCountryCount ? kCitiesPerCountry[static_cast<std::size_t>(country)] : 0;
}

int CountryOfLocation(int location)
{
    if (location < 0 || location >= kLocationCount)
        return -1;
    int end = 0;
    for (int c = 0; c < kCountryCount; ++c) {
        end += kCitiesPerCountry[static_cast<std::size_t>(c)];
        // Location 105 gives end 100 after country 0, then 108 after country 1, so the result is
        // 1.
        if (location < end)
            return c;
    }
    return -1;
}

} // namespace quillon
