#pragma once

#include <string_view>

// The data check of the screen description files: the main layout, and in every language folder it
// names the common texts and the description of each screen the program builds, each present and
// not empty, and every bitmap they name present and not empty. The window meets none of these
// faults with a box (it shows "Error" and blank buttons), so each is told as a data fault note.
namespace quillon {

struct DescribedScreen {
    int number;
    int objectCount;
};

// The screens the program builds, with the objects each reads from its description.
inline constexpr DescribedScreen kBuiltScreens[] = {{1, 20},  {2, 30},  {3, 20},  {4, 20},  {5, 20},  {6, 25},
                                                    {7, 30},  {8, 20},  {9, 30},  {10, 30}, {11, 30}, {12, 35},
                                                    {13, 30}, {14, 30}, {15, 30}, {16, 30}, {17, 30}, {18, 30},
                                                    {19, 30}, {20, 40}, {21, 40}, {22, 40}, {23, 40}, {24, 40}};

// Notes every fault found below the program folder; returns how many it found.
[[nodiscard]] int CheckScreenFiles(std::string_view programFolder);

} // namespace quillon
