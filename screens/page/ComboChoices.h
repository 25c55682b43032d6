#pragma once

#include <string>
#include <vector>

class QComboBox;

// Combo boxes of the pool offering values named by the lines of a description object
// (Windows-1252). Filling and choosing by the program reports no change to the screen.
namespace quillon {

// A choice of values named by the lines of a description object: value v is line v, lines that
// are empty are no choice.
void FillChoices(QComboBox* combo, const std::vector<std::string>& lines);
// Shows the value's entry, or none when the value has no entry.
void SelectChoice(QComboBox* combo, int value);
// The value of the chosen entry, -1 when none is chosen.
[[nodiscard]] int ChosenValue(const QComboBox* combo);

} // namespace quillon
