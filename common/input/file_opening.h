#pragma once

#include <string>
#include <string_view>

#include "input/file_layer.h"
#include "input/name_rules.h"

// How the file layers open what a name stands for.

// Opens a device for reading; a device that cannot be read ends the run.
OpenedInput OpenDevice(Device device, std::string_view readerName);
// Opens a host file by path, of the type the host gave for it; a refusal
// ends the run with the host's code.
OpenedInput OpenHostFile(const SourceContext& context, const std::string& path, Host::FileType type,
                         std::string_view readerName);

struct FoundFile {
  std::string name;
  Host::FileType type;
};
// The file (anything but a directory) in the current directory named
// exactly `wanted`, or else the single one whose name differs from it only
// in letter case. None ends the run with "File not found" (1004); a
// directory that cannot be listed, with the host's refusal.
FoundFile FindInCurrentDirectory(Host& host, const std::string& wanted, std::string_view readerName);
