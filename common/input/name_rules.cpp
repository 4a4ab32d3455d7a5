#include "input/name_rules.h"

#include <strings.h>

#include <string>

std::string_view WithoutTrailingBlanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

bool IsAllowedNameCharacter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c >= 128) return c <= 252;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')':
    case '-': case '.': case ':': case '<': case '>': case '@': case '[': case '\\':
    case ']': case '^': case '_': case '`': case '{': case '|': case '}': case '~':
      return true;
    default:
      return false;
  }
}

bool AllAllowed(std::string_view name) {
  for (unsigned char c : name)
    if (!IsAllowedNameCharacter(c)) return false;
  return true;
}

Device DeviceNamed(std::string_view name, bool errorDevice) {
  if (name.empty() || name.size() > 4) return Device::None;
  struct DeviceName {
    const char* name;
    Device device;
  };
  static constexpr DeviceName kDevices[] = {
      {"USER", Device::StandardInput}, {"CON", Device::StandardInput},
      {"LINE", Device::NotReadable},   {"LPT1", Device::NotReadable},
      {"PRN", Device::NotReadable},    {"ERR", Device::StandardError},
  };
  std::string text(name);
  for (const DeviceName& entry : kDevices) {
    if (::strcasecmp(text.c_str(), entry.name) != 0) continue;
    if (entry.device == Device::StandardError && !errorDevice) return Device::None;
    return entry.device;
  }
  return Device::None;
}
