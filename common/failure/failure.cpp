/*
 * Turns what went wrong into a Failure and throws it; nothing is written and no run is ended here.
 * File failures take their message from FileMessage, which puts a kind's text before the file's
 * name, and a host's refusal first passes through KindOfHostStatus to find that kind. The route
 * set at the throw tells the catcher where the failure may be shown: Report for ordinary failures,
 * ErrorLineOnly when standard output is also the input, OutputLost when standard output itself
 * refused a write.
 */
#include "failure/failure.h"

#include <utility>

#include "failure/error_codes.h"

// No default: a kind added without its text is a warning (-Wswitch).
std::string_view KindText(FileErrorKind kind) {
  switch (kind) {
    case FileErrorKind::HardData: return "Hard data";
    case FileErrorKind::DeviceName: return "Device name";
    case FileErrorKind::Operation: return "Operation";
    case FileErrorKind::FileSystem: return "File system";
    case FileErrorKind::DeviceOffline: return "Device offline";
    case FileErrorKind::LostFile: return "Lost file";
    case FileErrorKind::FileName: return "File name";
    case FileErrorKind::DeviceFull: return "Device full";
    case FileErrorKind::UnknownDevice: return "Unknown device";
    case FileErrorKind::FileNotFound: return "File not found";
    case FileErrorKind::ProtectedFile: return "Protected file";
    case FileErrorKind::FileInUse: return "File in use";
    case FileErrorKind::FileNotOpen: return "File not open";
    case FileErrorKind::DataFormat: return "Data format";
    case FileErrorKind::LineTooLong: return "Line too long";
  }
  // Reached only by a value that is no enumerator, such as a cast integer; FileMessage's text then
  // begins with " error in file ".
  return {};
}

// Several statuses share a kind, so the kind can't be turned back into the status; FailHost
// therefore passes the status along as well.
FileErrorKind KindOfHostStatus(int status) {
  switch (status) {
    case dos_status::kInvalidFunction: return FileErrorKind::DeviceName;
    case dos_status::kFileNotFound:
    case dos_status::kPathNotFound: return FileErrorKind::FileNotFound;
    case dos_status::kAccessDenied: return FileErrorKind::ProtectedFile;
    case dos_status::kInvalidFormat:
    case dos_status::kInvalidData: return FileErrorKind::DataFormat;
    case dos_status::kInvalidDrive: return FileErrorKind::UnknownDevice;
    case dos_status::kReadFault: return FileErrorKind::HardData;
    case dos_status::kSharingViolation: return FileErrorKind::FileInUse;  // Windows: another program holds the file
    default: return FileErrorKind::FileSystem;
  }
}

namespace {

[[noreturn]] void FailAdvised(std::string message, int code, std::string advice, std::string_view name = {}) {
  // The constructor's defaults leave the status 0 and the route Report.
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

void FailHost(int status, std::string_view name) {
  // A missing file, status 2, gives kind FileNotFound, code 1000 + 2 = 1002 and status 2.
  FailFile(KindOfHostStatus(status), error_code::kHostRefusal + status, name, status);
}

void FailStringTooLong(std::string advice) {
  FailAdvised("Lstring Too Long in Intrinsic Procedure", error_code::kStringTooLong, std::move(advice));
}

namespace {

[[noreturn]] void FailInUse(std::string_view name, std::string_view detail) {
  // The status is derived from the code so that the two agree. Unlike FailFile, this leaves
  // Failure::name empty.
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

void FailOutput(HostRefusal refusal) {
  // The message stays empty and the code 0 because the refusal carries the reason.
  Failure failure{"", 0, 0, FailureRoute::OutputLost};
  failure.refusal = refusal;
  throw failure;
}
