#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "failure/error_codes.h"
#include "failure/failure.h"
#include "input/byte_source.h"

// Why a name cannot be opened: the failure that the reader raises under the
// name it shows.
struct Refusal {
  FileErrorKind kind = FileErrorKind::FileNotFound;
  int code = 0;
  int status = 0;
  std::string advice = {};  // what to do instead (see Failure::advice)
};

// A file read in place of the one a name seems to say, for a line after
// the run's output: which one, and why, with what to do instead.
struct ReadInstead {
  std::string name;  // empty: the file read is the one named
  std::string why;
};

// What an opened name reads from, or why it cannot be opened.
struct OpenedInput {
  enum class Kind { File, StandardInput, StandardError, Empty, Refused } kind = Kind::File;
  int fd = -1;              // for Kind::File
  Host::FileFacts facts{};  // what that descriptor is
  Refusal refusal{};        // for Kind::Refused
  ReadInstead instead{};    // for Kind::File

  static OpenedInput Refused(FileErrorKind kind, int code, int status = 0, std::string advice = {}) {
    return {Kind::Refused, -1, {}, {kind, code, status, std::move(advice)}};
  }
  // Standard output writes into the file: the reader raises
  // FailInputIsOutput under its name.
  static OpenedInput InputIsOutput() {
    return Refused(FileErrorKind::FileInUse, error_code::kInputIsOutput, error_code::StatusOf(error_code::kInputIsOutput));
  }
  // A refusal by the host: code 1000 + its status, and the status.
  static OpenedInput RefusedByHost(int status) {
    return Refused(KindOfHostStatus(status), error_code::kHostRefusal + status, status);
  }
  // A device that cannot be read (the port, the printer, whatever a path
  // reaches on Windows), refused as the system refuses one.
  static OpenedInput DeviceRefused() { return RefusedByHost(dos_status::kInvalidFunction); }
};

// One variant of the file layer: the short-name variant or the path-name
// variant. A program reads every name through one of them.
struct FileLayer {
  // A carriage return alone ends a line (short names), or only CR LF does.
  bool carriageReturnEndsLine;
  // How much of the name a reader keeps for its failure messages.
  std::size_t keptNameLength;
  // Opens `name` (trailing blanks already removed) for reading, or says why
  // it cannot.
  OpenedInput (*open)(const SourceContext& context, std::string_view name);
  // Names are paths (directories and all), or short names of the current folder.
  bool takesPaths;
};

extern const FileLayer kShortNameLayer;
extern const FileLayer kPathNameLayer;
