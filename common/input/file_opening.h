#pragma once

#include <string>
#include <string_view>

#include "input/file_layer.h"
#include "input/name_rules.h"

// How the file layers open what a name stands for.

// Opens a device for reading: NUL reads nothing; the port and the printer
// are refused.
OpenedInput OpenDevice(Device device);
// Opens a host file by path, which is what the host gave as its facts, or
// gives the refusal: the host's, or standard output's own file.
OpenedInput OpenHostFile(const SourceContext& context, const std::string& path, const Host::FileFacts& facts);

struct FoundFile {
  std::string name;  // the path to open; empty when none is found
  Host::FileFacts facts{};
  OpenedInput refused{};  // why, when none is found
};
// The file (anything but a directory) in the current directory named
// exactly `wanted`, or else the single one whose name differs from it only
// in letter case. `folder` is empty for the current directory, or a drive
// ("A:") for that drive's current one. None is "File not found" (1004); a
// directory that cannot be listed, the host's refusal.
FoundFile FindInCurrentDirectory(Host& host, const std::string& folder, const std::string& wanted);
