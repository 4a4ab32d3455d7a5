#include "input/input_opening.h"

#include <utility>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "host/host.h"
#include "input/name_rules.h"
#include "output/output.h"
#include "output/output_target.h"

ByteSource& OpenInputByName(RunInput& input, const FileLayer& layer, const BoundedString& name, bool alreadyOpen,
                            ByteSource& own, std::string& keptName, ReadInstead& instead) {
  const std::string_view trimmed = WithoutTrailingBlanks(name.View());
  const std::string_view kept = trimmed.substr(0, layer.keptNameLength);
  if (alreadyOpen) FailFile(FileErrorKind::Operation, error_code::kAlreadyOpen, kept);
  keptName.assign(kept);
  OpenedInput opened = layer.open(input.Context(), trimmed);
  ByteSource* source = &own;
  switch (opened.kind) {
    case OpenedInput::Kind::StandardInput: source = &input.StandardInput(); break;
    case OpenedInput::Kind::StandardError: source = &input.StandardError(); break;
    case OpenedInput::Kind::File: own.Attach(opened.fd, opened.facts, true); break;
    case OpenedInput::Kind::Empty: own.AttachNothing(); break;
    case OpenedInput::Kind::Refused:
      if (opened.refusal.code == error_code::kInputIsOutput) FailInputIsOutput(kept);
      if (!opened.refusal.advice.empty())
        FailFileAdvised(opened.refusal.kind, opened.refusal.code, kept, opened.refusal.advice);
      FailFile(opened.refusal.kind, opened.refusal.code, kept, opened.refusal.status);
  }
  // Output appended to its own input would be read again, and again, until
  // the disk is full; written over it, it would corrupt what is still to be
  // read; a pipe would hand the program its own output back for ever.
  // Checked before any byte goes out (a named file already before it was
  // opened). A file opened as descriptor 1 came in place of a closed
  // standard output and is read only: writes to it are refused as writes to
  // a closed one are.
  if (source->Descriptor() != kStandardOutput && ReadsStandardOutput(input.Context().output.Facts(), source->Facts()))
    FailInputIsOutput(kept);
  instead = std::move(opened.instead);
  return *source;
}
