#include "input/file_opening.h"

#include <vector>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "host/host.h"
#include "output/output.h"
#include "output/output_target.h"

OpenedInput OpenDevice(Device device) {
  switch (device) {
    case Device::StandardInput: return {OpenedInput::Kind::StandardInput};
    case Device::StandardError: return {OpenedInput::Kind::StandardError};
    case Device::Empty: return {OpenedInput::Kind::Empty};
    default: return OpenedInput::DeviceRefused();  // the port and the printer
  }
}

OpenedInput OpenHostFile(const SourceContext& context, const std::string& path, const Host::FileFacts& facts) {
  Host& host = context.host;
  // Asked before the opening, which may write out what came before.
  if (ReadsStandardOutput(context.output.Facts(), facts)) return OpenedInput::InputIsOutput();
  const Host::FileType type = facts.type;
  // Opening a FIFO waits for a writer, and a device may wait too: whoever
  // is to write must see what came before.
  if (type != Host::FileType::Regular && type != Host::FileType::Directory && type != Host::FileType::Missing)
    context.output.FlushBeforeWaiting();
  const Host::Opening opened = host.OpenForReading(path);
  if (opened.refusal) {
    OpenedInput refused = OpenedInput::RefusedByHost(opened.refusal.status);
    // Both are "Protected file": which one it was is told on standard error.
    if (refused.refusal.kind == FileErrorKind::ProtectedFile) {
      if (facts.type == Host::FileType::Directory)
        refused.refusal.detail = host.SystemConventions().commandPrompt ? ": it is a folder" : ": it is a directory";
      else
        refused.refusal.detail = ": " + host.RefusalText(opened.refusal);
    }
    return refused;
  }
  // Where names can reach devices, a path that reached one (the console,
  // a port) is not read: it could wait on the port for ever.
  if (host.SystemConventions().dosDevices && opened.facts.type == Host::FileType::Other) {
    host.Close(opened.fd);
    return OpenedInput::DeviceRefused();
  }
  return {OpenedInput::Kind::File, opened.fd, opened.facts};
}

FoundFile FindInCurrentDirectory(Host& host, const std::string& folder, const std::string& wanted) {
  // Any file but a directory: a FIFO or a device by its name is read too.
  auto isFile = [](Host::FileType type) { return type != Host::FileType::Missing && type != Host::FileType::Directory; };
  // Where the system looks a name up by rules of its own (letter case,
  // trailing dots, 8.3 aliases, a backslash into a folder), finding it says
  // nothing of the names the folder holds: only its listing does.
  const bool lookupIsExact = !host.SystemConventions().dosPaths;
  if (lookupIsExact) {
    const Host::FileFacts facts = host.FactsOf(folder + wanted);
    if (isFile(facts.type)) return {folder + wanted, facts};
  }
  const FoundFile none{"", {}, OpenedInput::Refused(FileErrorKind::FileNotFound, error_code::kNotInDirectory)};
  std::vector<std::string> names;
  if (const HostRefusal refused = host.List(folder.empty() ? "." : folder, names))
    return {"", {}, OpenedInput::RefusedByHost(refused.status)};
  const std::string* found = nullptr;
  Host::FileFacts foundFacts;
  for (const std::string& name : names) {
    if (!SameLetters(name, wanted)) continue;
    const Host::FileFacts facts = host.FactsOf(folder + name);
    if (!isFile(facts.type)) continue;
    if (name == wanted) return {folder + name, facts};
    // Two names that differ only in letter case: neither is the one meant.
    if (found) return none;
    found = &name;
    foundFacts = facts;
  }
  if (!found) return none;
  return {folder + *found, foundFacts};
}
