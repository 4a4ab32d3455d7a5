#pragma once

#include <string>
#include <string_view>

// Rules for names that both variants of the file layer share.

std::string_view WithoutTrailingBlanks(std::string_view name);

// Letters, digits, ! # $ % & ' ( ) - . : < > @ [ \ ] ^ _ ` { | } ~ and 128 to 252.
bool IsAllowedNameCharacter(unsigned char c);
bool AllAllowed(std::string_view name);

// a and b alike but for the letter case of A to Z.
bool SameLetters(std::string_view a, std::string_view b);

enum class Device { None, StandardInput, StandardError, NotReadable, Empty };
// The device a name of 1 to 4 characters stands for, letter case aside.
// "ERR" is a device only where `errorDevice` is true. Where the system has
// MS-DOS's devices (`dosDevices`), NUL is the empty file, and AUX, COM1 to
// COM9, LPT2 to LPT9, COM¹ to COM³, LPT¹ to LPT³, CONIN$ and CONOUT$ cannot
// be read, as LPT1 and PRN; `highByteCharacters` is the code page of names
// (Host::Conventions), null for UTF-8.
Device DeviceNamed(std::string_view name, bool errorDevice, bool dosDevices,
                   const char32_t* highByteCharacters = nullptr);
// Where the system has MS-DOS's devices, it takes a path whose last part
// is a device name before its first dot (C:\DATA\AUX, CON.TXT) for that
// device, not for a file.
bool PathReachesDosDevice(std::string_view path, const char32_t* highByteCharacters = nullptr);
