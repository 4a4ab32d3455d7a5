// Short names: an optional drive letter, a base name of 1 to 8 characters and
// an extension of up to 3, looked up in the current directory.
#include <string>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "host/host.h"
#include "input/file_layer.h"
#include "input/file_opening.h"
#include "input/name_rules.h"
#include "text/shell_word.h"

namespace {

constexpr std::size_t kLongestName = 21;

bool IsPartEnd(char c) { return c == '.' || c == ':'; }

std::size_t PartEnd(std::string_view name, std::size_t from) {
  while (from < name.size() && !IsPartEnd(name[from])) ++from;
  return from;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr const char* kOtherNames = ": use CON < path for other names";

// Which rule a refused name broke, and what to do instead.
std::string RuleBroken(std::string_view name, const char* rule) {
  // A directory in it is the first thing to tell: no length would help.
  if (name.find('\\') != std::string_view::npos)
    return "short names are read from the current folder only: cd there, or use CON < path";
  return std::string(rule) + kOtherNames;
}

OpenedInput RefusedName(int code, std::string_view name, const char* rule) {
  return OpenedInput::Refused(FileErrorKind::FileName, code, 0, RuleBroken(name, rule));
}

const char* CharacterRule(std::string_view name) {
  if (name.size() > kLongestName) return "a short name has at most 21 characters (shown cut there)";
  if (name.find(' ') != std::string_view::npos) return "a short name holds no blanks";
  return "a name holds none of \" * + , / ; = ? and no control character";
}

// The name stood for `wanted` because the rule ends a short name after its
// extension, or at a colon: what to type for the file it spells out.
std::string DroppedPartsAdvice(std::string_view name, std::string_view wanted, char partEnd, bool commandPrompt) {
  std::string advice = partEnd == ':' ? "a short name ends at a colon" : "a short name ends after its extension";
  const std::string typed = ShellWord(name, commandPrompt);
  if (typed.empty()) return advice + ": for other names use CON < path";
  advice += ", so " + std::string(name) + " named " + std::string(wanted) + ": for the file " + std::string(name);
  return advice + " use CON < " + typed;
}

OpenedInput OpenShortName(const SourceContext& context, std::string_view name) {
  const Host::Conventions conventions = context.host.SystemConventions();
  // Windows drops the blanks before a device name's dot: COM1 .TXT is the
  // port, refused before the rule that refuses the blank.
  if (conventions.dosDevices) {
    const std::string_view base = name.substr(0, name.find('.'));
    const std::string_view device = WithoutTrailingBlanks(base);
    if (device.size() < base.size() &&
        DeviceNamed(device, false, true, conventions.highByteCharacters) == Device::NotReadable)
      return OpenedInput::DeviceRefused();
  }
  if (name.size() > kLongestName || !AllAllowed(name)) return RefusedName(error_code::kBadName, name, CharacterRule(name));

  std::size_t end = PartEnd(name, 0);
  std::string_view base = name.substr(0, end);
  // The folder the name is looked up in: the current one, or that of the
  // drive where the system has drives ("A:" alone names it there).
  std::string folder;
  if (end < name.size() && name[end] == ':' && base.size() == 1 && IsLetter(base[0])) {
    // A drive letter: where the system has no drives, it names nothing.
    if (conventions.dosPaths) folder = {name[0], ':'};
    std::size_t start = end + 1;
    end = PartEnd(name, start);
    base = name.substr(start, end - start);
  }
  if (base.empty() || base.size() > 8)
    return RefusedName(error_code::kBaseNameLength, name, "a short name's base, before the dot, has 1 to 8 characters");

  std::string_view extension;
  if (end < name.size() && name[end] == '.') {
    std::size_t start = end + 1;
    extension = name.substr(start, PartEnd(name, start) - start);
    end = start + extension.size();
    if (extension.size() > 3)
      return RefusedName(error_code::kExtensionTooLong, name,
                         "a short name's extension, after the dot, has up to 3 characters");
  }

  Device device = DeviceNamed(base, false, conventions.dosDevices, conventions.highByteCharacters);
  if (device != Device::None) return OpenDevice(device);

  std::string wanted(base);
  if (!extension.empty()) {
    wanted += '.';
    wanted += extension;
  }
  // What follows the parts the rule takes is not part of the name.
  const bool partsDropped = end < name.size();
  FoundFile found = FindInCurrentDirectory(context.host, folder, wanted);
  if (found.name.empty()) {
    if (found.refused.refusal.advice.empty() && name.find('\\') != std::string_view::npos)
      found.refused.refusal.advice = RuleBroken(name, "");
    else if (found.refused.refusal.advice.empty() && partsDropped)
      found.refused.refusal.advice = DroppedPartsAdvice(name, wanted, name[end], conventions.commandPrompt);
    return found.refused;
  }
  OpenedInput opened = OpenHostFile(context, found.name, found.facts);
  if (partsDropped && opened.kind == OpenedInput::Kind::File)
    opened.instead = {found.name, DroppedPartsAdvice(name, wanted, name[end], conventions.commandPrompt)};
  return opened;
}

}  // namespace

const FileLayer kShortNameLayer{true, kLongestName, OpenShortName, false};
