#include "failure/failure.h"

#include <cerrno>
#include <utility>

#include "failure/error_codes.h"

std::string_view KindText(FileErrorKind kind) {
  static constexpr std::string_view kTexts[] = {
      "Hard data",      "Device name",  "Operation",    "File system",  "Device offline",
      "Lost file",      "File name",    "Device full",  "Unknown device", "File not found",
      "Protected file", "File in use",  "File not open", "Data format", "Line too long",
  };
  return kTexts[static_cast<int>(kind) - 1];
}

FileErrorKind KindFromHostCode(int hostCode) {
  switch (hostCode) {
    case 1: return FileErrorKind::DeviceName;
    case 2:
    case 3: return FileErrorKind::FileNotFound;
    case 5: return FileErrorKind::ProtectedFile;
    case 11:
    case 13: return FileErrorKind::DataFormat;
    case 15: return FileErrorKind::UnknownDevice;
    case 30: return FileErrorKind::HardData;
    case 32: return FileErrorKind::FileInUse;  // Windows: another program holds the file
    default: return FileErrorKind::FileSystem;
  }
}

namespace {

[[noreturn]] void FailAdvised(std::string message, int code, std::string advice, std::string_view name = {}) {
  Failure failure{std::move(message), code};
  failure.advice = std::move(advice);
  failure.name = name;
  throw failure;
}

std::string FileMessage(FileErrorKind kind, std::string_view name) {
  std::string message(KindText(kind));
  message += " error in file ";
  message += name;
  return message;
}

}  // namespace

void Fail(std::string message, int code, int status) {
  throw Failure{std::move(message), code, status, FailureRoute::Report};
}

void FailFile(FileErrorKind kind, int code, std::string_view name, int status, std::string_view detail) {
  Failure failure{FileMessage(kind, name), code, status, FailureRoute::Report};
  failure.name = name;
  failure.detail = detail;
  throw failure;
}

void FailFileAdvised(FileErrorKind kind, int code, std::string_view name, std::string advice) {
  FailAdvised(FileMessage(kind, name), code, std::move(advice), name);
}

void FailHost(int hostCode, std::string_view name) {
  FailFile(KindFromHostCode(hostCode), error_code::kHostRefusal + hostCode, name, hostCode);
}

void FailStringTooLong(std::string advice) {
  FailAdvised("Lstring Too Long in Intrinsic Procedure", error_code::kStringTooLong, std::move(advice));
}

namespace {

[[noreturn]] void FailInUse(std::string_view name, std::string_view detail) {
  Failure failure{FileMessage(FileErrorKind::FileInUse, name), error_code::kInputIsOutput,
                  error_code::StatusOf(error_code::kInputIsOutput), FailureRoute::ErrorLineOnly};
  failure.detail = detail;
  throw failure;
}

}  // namespace

void FailInputIsOutput(std::string_view name) {
  FailInUse(name, ": standard output is the input file; nothing written");
}

void FailConsoleIsOutput() { FailInUse("USER", ": standard output is standard input; nothing written"); }

void FailOutput(int error) { throw Failure{"", 0, error, FailureRoute::OutputLost}; }
