#include "input/file_opening.h"

#include <cerrno>
#include <vector>

#include "failure/failure.h"
#include "host/host.h"
#include "output/output_target.h"

OpenedInput OpenDevice(Device device, std::string_view readerName) {
  switch (device) {
    case Device::StandardInput: return {OpenedInput::Kind::StandardInput};
    case Device::StandardError: return {OpenedInput::Kind::StandardError};
    case Device::Empty: return {OpenedInput::Kind::Empty};
    default: FailHost(1, readerName);  // the port and the printer cannot be read here
  }
}

OpenedInput OpenHostFile(const std::string& path, std::string_view readerName) {
  Host& host = CurrentHost();
  const Host::FileType type = host.TypeOf(path);
  // Asked before the opening, which may write out what came before.
  if (ReadsStandardOutput(path)) FailInputIsOutput(readerName);
  // Opening a FIFO waits for a writer, and a device may wait too: whoever
  // is to write must see what came before.
  if (type != Host::FileType::Regular && type != Host::FileType::Directory && type != Host::FileType::Missing)
    FlushBeforeWaiting();
  int fd = host.OpenForReading(path);
  if (fd == -ENOENT) {
    // The system says ENOENT for a missing directory on the path too.
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 &&
        host.TypeOf(path.substr(0, slash)) != Host::FileType::Directory)
      fd = -ENOTDIR;
  }
  if (fd < 0) FailHost(HostCodeFromError(-fd), readerName);
  return {OpenedInput::Kind::File, fd};
}

std::string FindInCurrentDirectory(const std::string& folder, const std::string& wanted,
                                   std::string_view readerName) {
  Host& host = CurrentHost();
  // Any file but a directory: a FIFO or a device by its name is read too.
  auto isFile = [&host, &folder](const std::string& name) {
    const Host::FileType type = host.TypeOf(folder + name);
    return type != Host::FileType::Missing && type != Host::FileType::Directory;
  };
  // Where the system looks a name up by rules of its own (letter case,
  // trailing dots, 8.3 aliases, a backslash into a folder), finding it says
  // nothing of the names the folder holds: only its listing does.
  const bool lookupIsExact = !host.SystemConventions().dosPaths;
  if (lookupIsExact && isFile(wanted)) return folder + wanted;
  std::vector<std::string> names;
  if (int error = host.List(folder.empty() ? "." : folder, names); error < 0)
    FailHost(HostCodeFromError(-error), readerName);
  const std::string* found = nullptr;
  for (const std::string& name : names) {
    if (!SameLetters(name, wanted)) continue;
    if (!isFile(name)) continue;
    if (name == wanted) return folder + name;
    // Two names that differ only in letter case: neither is the one meant.
    if (found) FailFile(FileErrorKind::FileNotFound, 1004, readerName);
    found = &name;
  }
  if (!found) FailFile(FileErrorKind::FileNotFound, 1004, readerName);
  return folder + *found;
}
