#pragma once

// The program, its data folder and the central unit's image know five languages, numbered 0
// German, 1 English, 2 French, 3 Italian, 4 Dutch.
namespace quillon {

inline constexpr int kLanguageCount = 5;

} // namespace quillon
