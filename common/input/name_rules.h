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
