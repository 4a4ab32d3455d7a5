// Path names: a backslash separates directories. Where drives are the
// system's own, the name goes to it as it stands; elsewhere a leading drive
// letter is dropped and the backslashes become the system's slashes.
#include <string>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "host/host.h"
#include "input/file_layer.h"
#include "input/file_opening.h"
#include "input/name_rules.h"

namespace {

OpenedInput OpenPathName(const SourceContext& context, std::string_view name) {
  if (name.empty()) return OpenedInput::Refused(FileErrorKind::FileName, error_code::kBadName);

  const Host::Conventions conventions = context.host.SystemConventions();
  std::string_view deviceName = name;
  if (deviceName.back() == ':') deviceName.remove_suffix(1);
  Device device = DeviceNamed(deviceName, true, conventions.dosDevices, conventions.highByteCharacters);
  if (device != Device::None) return OpenDevice(device);
  // Such a path would open a device (and might wait on a port): refused as
  // the devices that cannot be read are, before the rule that refuses the
  // blank of COM1 .TXT.
  if (conventions.dosDevices && PathReachesDosDevice(name, conventions.highByteCharacters))
    return OpenedInput::DeviceRefused();
  if (!AllAllowed(name)) return OpenedInput::Refused(FileErrorKind::FileName, error_code::kBadName);
  if (conventions.dosPaths) {
    const std::string path(name);
    return OpenHostFile(context, path, context.host.FactsOf(path));
  }

  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest.remove_prefix(2);
  // "C:" alone names the current directory.
  std::string path(rest.empty() ? std::string_view(".") : rest);
  for (char& c : path)
    if (c == '\\') c = '/';
  return OpenHostFile(context, path, context.host.FactsOf(path));
}

}  // namespace

const FileLayer kPathNameLayer{false, std::string_view::npos, OpenPathName, true};
