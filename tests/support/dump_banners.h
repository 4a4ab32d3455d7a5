#pragma once

#include <string>

// How every run of each dump starts: its banner line and the empty line after it.
inline const std::string kNibloBanner = "Byte File Dump program -- output in base 10 and base 16\r\n\r\n";
inline const std::string kWorveBanner = "Integer File Dump program -- output in base 10\r\n\r\n";
// What a dump asks when no name was given.
inline const std::string kPrompt = "Enter input file name: ";
