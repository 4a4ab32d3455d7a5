#include "input/input_opening.h"

#include "failure/failure.h"
#include "input/name_rules.h"

ByteSource& OpenInputByName(const FileLayer& layer, const BoundedString& name, bool alreadyOpen,
                            ByteSource& own, std::string& keptName) {
  const std::string_view trimmed = WithoutTrailingBlanks(name.View());
  const std::string_view kept = trimmed.substr(0, layer.keptNameLength);
  if (alreadyOpen) FailFile(FileErrorKind::Operation, 1100, kept);
  keptName.assign(kept);
  const OpenedInput input = layer.open(trimmed);
  switch (input.kind) {
    case OpenedInput::Kind::StandardInput: return StandardInputSource();
    case OpenedInput::Kind::StandardError: return StandardErrorSource();
    case OpenedInput::Kind::File: break;
  }
  own.Attach(input.fd, true);
  return own;
}
