#pragma once

#include <string>
#include <string_view>

// Rules for names that both variants of the file layer share.

std::string_view WithoutTrailingBlanks(std::string_view name);

// Letters, digits, ! # $ % & ' ( ) - . : < > @ [ \ ] ^ _ ` { | } ~ and 128 to 252.
bool IsAllowedNameCharacter(unsigned char c);
bool AllAllowed(std::string_view name);

enum class Device { None, StandardInput, StandardError, NotReadable };
// The device a name of 1 to 4 characters stands for, letter case aside.
// "ERR" is a device only where `errorDevice` is true.
Device DeviceNamed(std::string_view name, bool errorDevice);

struct OpenedInput;
// Opens a device for reading; a device that cannot be read ends the run.
OpenedInput OpenDevice(Device device, std::string_view readerName);
// Opens a host file by path; a refusal ends the run with the host's code.
OpenedInput OpenHostFile(const std::string& path, std::string_view readerName);
// The regular file in the current directory named exactly `wanted`, or else
// the single one whose name differs from it only in letter case. None ends
// the run with "File not found" (1004); a directory that cannot be listed,
// with the host's refusal.
std::string FindInCurrentDirectory(const std::string& wanted, std::string_view readerName);
