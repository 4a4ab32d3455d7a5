#pragma once

// The first sixteen lines of SPRAL's help box;
// lines 17 to 19 are the credits and line 20 repeats line 16.
inline const char* const kHelpBoxLines[] = {
    "+----------------------------------------------------------+",
    "|                                                          |",
    "|                     S P R A L                            |",
    "|                                                          |",
    "|    This program expands tabs into spaces.                |",
    "|                                                          |",
    "|    This syntax is:                                       |",
    "|      SPRAL FileName /T#                                  |",
    "|                                                          |",
    "|      # is the tab value; the default is 8.               |",
    "|                                                          |",
    "|       FileName is the input file.                        |",
    "|       FileName may be a DOS 2.0 path name.               |",
    "|       Output is to standard output.                      |",
    "|                                                          |",
    "+----------------------------------------------------------+",
};
