// Path names: a backslash separates directories. Where drives are the
// system's own, the name goes to it as it stands; elsewhere a leading drive
// letter is dropped and the backslashes become the system's slashes.
#include <string>

#include "failure/failure.h"
#include "host/host.h"
#include "input/file_layer.h"
#include "input/file_opening.h"
#include "input/name_rules.h"

namespace {

OpenedInput OpenPathName(std::string_view name) {
  if (name.empty() || !AllAllowed(name)) FailFile(FileErrorKind::FileName, 1007, name);

  const Host::Conventions conventions = CurrentHost().SystemConventions();
  std::string_view deviceName = name;
  if (deviceName.back() == ':') deviceName.remove_suffix(1);
  Device device = DeviceNamed(deviceName, true, conventions.dosDevices);
  if (device != Device::None) return OpenDevice(device, name);
  // Such a path would open a device (and might wait on a port): refused as
  // the devices that cannot be read are.
  if (conventions.dosDevices && PathReachesDosDevice(name)) FailHost(1, name);
  if (conventions.dosPaths) return OpenHostFile(std::string(name), name);

  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest.remove_prefix(2);
  // "C:" alone names the current directory.
  std::string path(rest.empty() ? std::string_view(".") : rest);
  for (char& c : path)
    if (c == '\\') c = '/';
  return OpenHostFile(path, name);
}

}  // namespace

const FileLayer kPathNameLayer{false, std::string_view::npos, OpenPathName, true};
