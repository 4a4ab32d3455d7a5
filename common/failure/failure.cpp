#include "failure/failure.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "failure/error_codes.h"

namespace {

struct KindName {
  FileErrorKind kind;
  std::string_view text;
};
constexpr KindName kKindTexts[] = {
    {FileErrorKind::HardData, "Hard data"},        {FileErrorKind::DeviceName, "Device name"},
    {FileErrorKind::Operation, "Operation"},       {FileErrorKind::FileSystem, "File system"},
    {FileErrorKind::DeviceOffline, "Device offline"}, {FileErrorKind::LostFile, "Lost file"},
    {FileErrorKind::FileName, "File name"},        {FileErrorKind::DeviceFull, "Device full"},
    {FileErrorKind::UnknownDevice, "Unknown device"}, {FileErrorKind::FileNotFound, "File not found"},
    {FileErrorKind::ProtectedFile, "Protected file"}, {FileErrorKind::FileInUse, "File in use"},
    {FileErrorKind::FileNotOpen, "File not open"}, {FileErrorKind::DataFormat, "Data format"},
    {FileErrorKind::LineTooLong, "Line too long"},
};

// Kind n's text at n - 1, one for each kind up to the last.
constexpr bool OneTextEachKindInOrder() {
  if (std::size(kKindTexts) != static_cast<std::size_t>(kLastFileErrorKind)) return false;
  for (std::size_t i = 0; i < std::size(kKindTexts); ++i)
    if (static_cast<std::size_t>(kKindTexts[i].kind) != i + 1) return false;
  return true;
}
static_assert(OneTextEachKindInOrder(), "the kind texts and the kinds disagree");

}  // namespace

std::string_view KindText(FileErrorKind kind) { return kKindTexts[static_cast<int>(kind) - 1].text; }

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
  FailFile(KindOfHostStatus(status), error_code::kHostRefusal + status, name, status);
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

void FailOutput(HostRefusal refusal) {
  Failure failure{"", 0, refusal.status, FailureRoute::OutputLost};
  failure.refusal = refusal;
  throw failure;
}
