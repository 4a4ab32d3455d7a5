/*
 * Holds the help box as tests compare it: a fixed part, and credits picked by platform at compile
 * time. DOSFILEUTILS_VERSION must be a string literal, since it is joined to its neighbours and
 * measured with sizeof.
 */
#pragma once

#include <string>

// The first sixteen lines of SPRAL's help box, which never change;
// lines 17 to 20 describe this build and line 21 repeats line 16.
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

// Lines 17 to 20: the version, what a name may be, and LF text.
#ifdef _WIN32
inline const std::string kHelpBoxCredits[] = {
    "|    spral (dosfileutils) " DOSFILEUTILS_VERSION " for Windows." +
        std::string(58 - 4 - 21 - sizeof DOSFILEUTILS_VERSION + 1 - 13, ' ') + "|",
    "|    FileName: NAME.EXT (8 and 3 characters at most) of    |",
    "|    the current folder only; CON is standard input.       |",
    "|    LF text: find /v \"\" < FILE | spral CON                |",
};
#else
// The blanks fill the 58 columns between the borders: 4 for the indent, 21 for the name and its
// blank, 11 for " for Linux." and the version's length, which is sizeof less its terminating zero.
// Version "1.2.3" leaves 58 - 4 - 21 - 5 - 11 = 17 blanks. A version may have 22 characters at
// most here, as the unsigned count would wrap below zero. Escaped backslashes take two places in
// the source but one in the box.
inline const std::string kHelpBoxCredits[] = {
    "|    spral (dosfileutils) " DOSFILEUTILS_VERSION " for Linux." +
        std::string(58 - 4 - 21 - sizeof DOSFILEUTILS_VERSION + 1 - 11, ' ') + "|",
    "|    FileName: NAME.EXT (8 and 3 characters at most) of    |",
    "|    the current directory only; CON is standard input.    |",
    "|    LF text: sed 's/\\r*$/\\r/' FILE | spral CON            |",
};
#endif
