// Short names: an optional drive letter, a base name of 1 to 8 characters and
// an extension of up to 3, looked up in the current directory.
#include <string>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "input/file_layer.h"
#include "input/file_opening.h"
#include "input/name_rules.h"

namespace {

constexpr std::size_t kLongestName = 21;

bool IsPartEnd(char c) { return c == '.' || c == ':'; }

std::size_t PartEnd(std::string_view name, std::size_t from) {
  while (from < name.size() && !IsPartEnd(name[from])) ++from;
  return from;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

OpenedInput OpenShortName(const SourceContext& context, std::string_view name) {
  if (name.size() > kLongestName || !AllAllowed(name)) return OpenedInput::Refused(FileErrorKind::FileName, error_code::kBadName);

  std::size_t end = PartEnd(name, 0);
  std::string_view base = name.substr(0, end);
  if (end < name.size() && name[end] == ':' && base.size() == 1 && IsLetter(base[0])) {
    // A drive letter: this host has no drives, so it names nothing.
    std::size_t start = end + 1;
    end = PartEnd(name, start);
    base = name.substr(start, end - start);
  }
  if (base.empty() || base.size() > 8) return OpenedInput::Refused(FileErrorKind::FileName, error_code::kBaseNameLength);

  std::string_view extension;
  if (end < name.size() && name[end] == '.') {
    std::size_t start = end + 1;
    extension = name.substr(start, PartEnd(name, start) - start);
    if (extension.size() > 3) return OpenedInput::Refused(FileErrorKind::FileName, error_code::kExtensionTooLong);
  }

  Device device = DeviceNamed(base, false);
  if (device != Device::None) return OpenDevice(device);

  std::string wanted(base);
  if (!extension.empty()) {
    wanted += '.';
    wanted += extension;
  }
  const FoundFile found = FindInCurrentDirectory(context.host, wanted);
  if (found.name.empty()) return found.refused;
  return OpenHostFile(context, found.name, found.facts);
}

}  // namespace

const FileLayer kShortNameLayer{true, kLongestName, OpenShortName};
