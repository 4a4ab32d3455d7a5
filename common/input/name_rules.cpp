/*
 * Checks and compares names as string views, without touching the file system. Device lookup has
 * two ways in: DeviceNamed takes a whole name and tries its own table first, while
 * PathReachesDosDevice first cuts a path down to the base of its last part. Both can then ask
 * DosDeviceNamed, and device names are compared through SameLetters, which folds only the 26 ASCII
 * letters.
 */
#include "input/name_rules.h"

#include <initializer_list>
#include <string>

std::string_view WithoutTrailingBlanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

bool IsAllowedNameCharacter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // The bytes of a multi-byte UTF-8 character fall in 128 to 244, so such names pass byte by byte.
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

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Bytes from 128 up are compared as they stand, so an accented letter does not match its other
    // case.
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

namespace {

// ¹, ² or ³ alone, as the code page of names writes it: Windows reserves
// COM¹ to LPT³ too.
bool IsSuperscriptDigit(std::string_view text, const char32_t* highByteCharacters) {
  // The table starts at byte 128, hence the offset below; an ASCII byte would index before its
  // start.
  if (highByteCharacters) {
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) < 0x80) return false;
    const char32_t c = highByteCharacters[static_cast<unsigned char>(text[0]) - 0x80];
    return c == 0xB9 || c == 0xB2 || c == 0xB3;
  }
  return text == "\xC2\xB9" || text == "\xC2\xB2" || text == "\xC2\xB3";
}

// The devices the system itself opens by these names, wherever they stand:
// reading one would wait on a port that may never send.
Device DosDeviceNamed(std::string_view name, const char32_t* highByteCharacters) {
  if (SameLetters(name, "NUL")) return Device::Empty;
  if (SameLetters(name, "AUX") || SameLetters(name, "CONIN$") || SameLetters(name, "CONOUT$"))
    return Device::NotReadable;
  // The length test keeps a bare COM or LPT out. COM10 leaves "10", two characters, and COM0 is
  // outside 1 to 9, so neither is a device.
  if (name.size() < 4 || !(SameLetters(name.substr(0, 3), "COM") || SameLetters(name.substr(0, 3), "LPT")))
    return Device::None;
  const std::string_view number = name.substr(3);
  const bool digit = number.size() == 1 && number[0] >= '1' && number[0] <= '9';
  return digit || IsSuperscriptDigit(number, highByteCharacters) ? Device::NotReadable : Device::None;
}

}  // namespace

Device DeviceNamed(std::string_view name, bool errorDevice, bool dosDevices, const char32_t* highByteCharacters) {
  if (name.empty()) return Device::None;
  if (name.size() <= 4) {
    struct DeviceName {
      const char* name;
      Device device;
    };
    static constexpr DeviceName kDevices[] = {
        {"USER", Device::StandardInput}, {"CON", Device::StandardInput},
        {"LINE", Device::NotReadable},   {"LPT1", Device::NotReadable},
        {"PRN", Device::NotReadable},    {"ERR", Device::StandardError},
    };
    // LPT1 and PRN are in this table, so they are unreadable devices even where dosDevices is
    // false.
    for (const DeviceName& entry : kDevices) {
      if (!SameLetters(name, entry.name)) continue;
      if (entry.device == Device::StandardError && !errorDevice) return Device::None;
      return entry.device;
    }
  }
  return dosDevices ? DosDeviceNamed(name, highByteCharacters) : Device::None;
}

bool PathReachesDosDevice(std::string_view path, const char32_t* highByteCharacters) {
  const std::size_t start = path.find_last_of("\\/:");
  // C:\DATA\AUX.TXT gives AUX.TXT here and AUX after the next step; a path that ends in a
  // separator leaves an empty part, which matches no device.
  std::string_view last = start == std::string_view::npos ? path : path.substr(start + 1);
  last = last.substr(0, last.find('.'));
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  if (DosDeviceNamed(last, highByteCharacters) != Device::None) return true;
  // CON and PRN stand in DeviceNamed's table, not in DosDeviceNamed, which alone would miss them.
  for (const char* name : {"CON", "PRN", "LPT1"})
    if (SameLetters(last, name)) return true;
  return false;
}
