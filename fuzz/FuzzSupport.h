#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets share: a scratch folder of their own, the input written as a file in it
// (the readers take paths), and no message boxes.
namespace quillon::fuzz {

// A folder below the system's temporary folder, made once per process.
[[nodiscard]] const std::string& ScratchFolder();
// Writes the input as the file `name` in the scratch folder; returns its path in the program's form.
[[nodiscard]] std::string WriteInput(const std::string& name, const uint8_t* data, std::size_t size);
// The program form of a file of the source tree's data folder ("LoaderDaten\\Design\\EE710_14.txt").
[[nodiscard]] std::string ShippedFile(const std::string& relative);
// The program form of the source tree's folder "data", which holds "LoaderDaten".
[[nodiscard]] std::string ShippedProgramFolder();
// Makes the shipped "LoaderDaten" appear in the scratch folder too (a symbolic link), so a file
// written there finds the shipped files it names.
void LinkShippedData();
// Swallows every box a reader shows, answering it as a user who clicks OK or Cancel; installed
// once, further calls do nothing.
void SilenceBoxes();

} // namespace quillon::fuzz
