#pragma once

#include <string>
#include <string_view>

#include "input/file_layer.h"
#include "input/name_rules.h"

// How the file layers open what a name stands for.

// Opens a device for reading; a device that cannot be read ends the run.
OpenedInput OpenDevice(Device device, std::string_view readerName);
// Opens a host file by path; a refusal ends the run with the host's code.
OpenedInput OpenHostFile(const std::string& path, std::string_view readerName);
// The path of the file (anything but a directory) in the current directory
// named exactly `wanted`, or else of the single one whose name differs from
// it only in letter case. `folder` is empty for the current directory, or a
// drive ("A:") for that drive's current one. None ends the run with "File
// not found" (1004); a directory that cannot be listed, with the host's
// refusal.
std::string FindInCurrentDirectory(const std::string& folder, const std::string& wanted,
                                   std::string_view readerName);
