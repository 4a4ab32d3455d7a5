#include "input/input_opening.h"

#include "failure/failure.h"
#include "host/host.h"
#include "input/name_rules.h"
#include "output/output_target.h"

ByteSource& OpenInputByName(const FileLayer& layer, const BoundedString& name, bool alreadyOpen,
                            ByteSource& own, std::string& keptName) {
  const std::string_view trimmed = WithoutTrailingBlanks(name.View());
  const std::string_view kept = trimmed.substr(0, layer.keptNameLength);
  if (alreadyOpen) FailFile(FileErrorKind::Operation, 1100, kept);
  keptName.assign(kept);
  const OpenedInput input = layer.open(trimmed);
  ByteSource* source = &own;
  switch (input.kind) {
    case OpenedInput::Kind::StandardInput: source = &StandardInputSource(); break;
    case OpenedInput::Kind::StandardError: source = &StandardErrorSource(); break;
    case OpenedInput::Kind::File: own.Attach(input.fd, true); break;
    case OpenedInput::Kind::Empty: own.AttachNothing(); break;
  }
  // Output appended to its own input would be read again, and again, until
  // the disk is full; written over it, it would corrupt what is still to be
  // read; a pipe would hand the program its own output back for ever.
  // Checked before any byte goes out (a named file already before it was
  // opened). A file opened as descriptor 1 came in place of a closed
  // standard output and is read only: writes to it are refused as writes to
  // a closed one are.
  const int fd = source->Descriptor();
  if (fd != kStandardOutput && ReadsStandardOutput(fd)) FailInputIsOutput(kept);
  return *source;
}
