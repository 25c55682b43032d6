#pragma once

#include <array>

// The central's 256 location numbers fall into 22 consecutive country blocks: country 0 holds
// the 100 postcode regions (numbers 0..99), the other countries hold the cities from 100 on.
namespace quillon {

inline constexpr int kCountryCount = 22;
inline constexpr int kLocationCount = 256;
inline constexpr std::array<int, kCountryCount> kCitiesPerCountry{100, 8, 8, 7, 1, 6, 12, 10, 3, 1, 1,
                                                                  1,   1, 7, 4, 14, 10, 3, 7, 10, 29, 13};

// The first location number of a country; kLocationCount for 22 and above, 0 below 0.
[[nodiscard]] int CountryOffset(int country);
// The locations of a country; 0 outside 0..21.
[[nodiscard]] int CitiesOfCountry(int country);
// The country whose block holds the location number (0..255); -1 outside.
[[nodiscard]] int CountryOfLocation(int location);

} // namespace quillon
