// The host on Windows: Win32 handles read and written as they are, with no
// C runtime text mode between, and the system's error codes passed on.
#include "host/host.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "host/win32_refusal.h"

namespace {

HANDLE HandleOf(int fd) {
  switch (fd) {
    case kStandardInput: return ::GetStdHandle(STD_INPUT_HANDLE);
    case kStandardOutput: return ::GetStdHandle(STD_OUTPUT_HANDLE);
    case kStandardError: return ::GetStdHandle(STD_ERROR_HANDLE);
    default: return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  }
}

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return ::GetFileType(handle) == FILE_TYPE_CHAR && ::GetConsoleMode(handle, &mode) != 0;
}

// The process's console, its input apart from its screen, as a file of
// its own: every handle to it is the same place, whatever its value.
constexpr std::uint64_t kConsoleDevice = 0xC0A50000;
constexpr std::uint64_t kConsoleInput = 1;
constexpr std::uint64_t kConsoleScreen = 2;

bool IsConsoleInput(HANDLE handle) {
  DWORD events;
  return ::GetNumberOfConsoleInputEvents(handle, &events) != 0;
}

// Pipes, and devices other than the console, give no file index. A pipe
// has a name, both its ends the same one; failing that, a handle is the
// same object as the first standard handle that Windows says it is (as
// after 2>&1), whatever the handle values.
constexpr std::uint64_t kNamedPipeDevice = 0x9199E000;
constexpr std::uint64_t kObjectDevice = 0x0B7EC000;

bool PipeNameHash(HANDLE handle, std::uint64_t& hash) {
  alignas(FILE_NAME_INFO) char buffer[sizeof(FILE_NAME_INFO) + 512 * sizeof(WCHAR)];
  if (!::GetFileInformationByHandleEx(handle, FileNameInfo, buffer, sizeof buffer)) return false;
  const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buffer);
  const std::size_t units = info->FileNameLength / sizeof(WCHAR);
  if (units == 0) return false;
  hash = 14695981039346656037ull;  // FNV-1a
  for (std::size_t i = 0; i < units; ++i) {
    hash ^= static_cast<std::uint16_t>(info->FileName[i]);
    hash *= 1099511628211ull;
  }
  return true;
}

std::uint64_t SameObjectAs(HANDLE handle) {
  using Compare = BOOL(WINAPI*)(HANDLE, HANDLE);
  static const Compare compare = [] {
    HMODULE module = ::GetModuleHandleA("kernelbase.dll");
    return module ? reinterpret_cast<Compare>(reinterpret_cast<void*>(::GetProcAddress(module, "CompareObjectHandles")))
                  : nullptr;
  }();
  if (compare) {
    for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
      HANDLE standard = ::GetStdHandle(which);
      if (standard != nullptr && standard != INVALID_HANDLE_VALUE && compare(handle, standard))
        return reinterpret_cast<std::uintptr_t>(standard);
    }
  }
  return reinterpret_cast<std::uintptr_t>(handle);
}

// Windows says a missing drive is a missing path (3), as a listing of it
// says here too; wine's CreateFile says a missing file (2).
DWORD OpenError(const std::string& path, DWORD error) {
  if (error != ERROR_FILE_NOT_FOUND || path.size() < 2 || path[1] != ':') return error;
  const char root[] = {path[0], ':', '\\', '\0'};
  return ::GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR ? ERROR_PATH_NOT_FOUND : error;
}

// A single read of the console takes one typed line; very large ones have
// been refused by older consoles.
constexpr std::size_t kConsoleReadBytes = 16 * 1024;

// Names come in the ANSI code page, as the command line does and as the
// ...A calls take them; the console reads and shows in code pages of its
// own (437 or 850 where the ANSI one is 1252).
const char32_t* AnsiHighByteCharacters() {
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> characters{};
    CPINFO info;
    // In a code page of two-byte characters no byte alone is one.
    if (!::GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1) return characters;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      const char in = static_cast<char>(byte);
      WCHAR out = 0;
      if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1)
        characters[byte - 0x80] = out;
    }
    return characters;
  }();
  return ::GetACP() == CP_UTF8 ? nullptr : table.data();
}

bool AllAscii(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

// `text` from code page `from` into `to`, in place, character by
// character: one that `to` lacks is never replaced by a look-alike (COM¹
// is not COM1) but kept as its bytes, or, `escapeMissing`, shown as \xHH.
// Gives the new length; what would pass `capacity` is cut.
std::size_t Recode(UINT from, UINT to, char* text, std::size_t length, std::size_t capacity, bool escapeMissing) {
  constexpr std::size_t kMost = 1024;
  if (from == to || length == 0 || length > kMost || AllAscii(text, length)) return length;
  static constexpr char kHex[] = "0123456789ABCDEF";
  char in[kMost];
  std::memcpy(in, text, length);
  std::size_t used = 0;
  for (std::size_t i = 0; i < length;) {
    const std::size_t size = ::IsDBCSLeadByteEx(from, static_cast<BYTE>(in[i])) && i + 1 < length ? 2 : 1;
    WCHAR wide[2];
    char converted[8];
    BOOL missing = FALSE;
    int n = ::MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in + i, static_cast<int>(size), wide, 2);
    if (n > 0)
      n = ::WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide, n, converted, sizeof converted, nullptr, &missing);
    if (n <= 0 || missing) {
      n = 0;
      for (std::size_t k = 0; k < size; ++k) {
        const unsigned char byte = static_cast<unsigned char>(in[i + k]);
        if (escapeMissing) {
          converted[n++] = '\\';
          converted[n++] = 'x';
          converted[n++] = kHex[byte >> 4];
          converted[n++] = kHex[byte & 15];
        } else {
          converted[n++] = static_cast<char>(byte);
        }
      }
    }
    if (used + static_cast<std::size_t>(n) > capacity) break;
    std::memcpy(text + used, converted, static_cast<std::size_t>(n));
    used += static_cast<std::size_t>(n);
    i += size;
  }
  return used;
}

std::size_t ConsoleText(char* text, std::size_t length, std::size_t capacity) {
  return Recode(::GetACP(), ::GetConsoleOutputCP(), text, length, capacity, true);
}

std::string TypedName(std::string_view typed) {
  std::string name(typed);
  name.resize(3 * typed.size());
  name.resize(Recode(::GetConsoleCP(), ::GetACP(), name.data(), typed.size(), name.size(), false));
  return name;
}

}  // namespace

HostRefusal RefusalOfSystemCode(unsigned long code) {
  // Windows numbers its errors as MS-DOS did: the code is the status. A
  // failure that left no code is still one.
  const int status = static_cast<int>(code & 0xFFFF);
  return {status != dos_status::kNone ? status : dos_status::kGeneralFailure, status};
}

namespace {

HostRefusal LastRefusal() { return RefusalOfSystemCode(::GetLastError()); }

// `open`: the handle is one the process reads or writes, whose console
// is the terminal; false for a handle opened only to look at a path.
Host::FileFacts FactsOfHandle(HANDLE handle, bool open) {
  using FileType = Host::FileType;
  const DWORD kind = ::GetFileType(handle);
  switch (kind) {
    case FILE_TYPE_CHAR:
      if (IsConsole(handle))
        return {FileType::Other, kConsoleDevice, IsConsoleInput(handle) ? kConsoleInput : kConsoleScreen, open};
      break;
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
      break;
    default:
      return {};  // no handle, or a closed one
  }
  // Another character device (NUL) is Other, as a POSIX one is.
  FileType type = kind == FILE_TYPE_PIPE ? FileType::Pipe : FileType::Other;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) {
    std::uint64_t hash;
    if (type == FileType::Pipe && PipeNameHash(handle, hash)) return {type, kNamedPipeDevice, hash};
    return {type, kObjectDevice, SameObjectAs(handle)};
  }
  if (kind == FILE_TYPE_DISK)
    type = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileType::Directory : FileType::Regular;
  Host::FileFacts facts{type, info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  LARGE_INTEGER size, at;
  const LARGE_INTEGER none{};
  if (open && type == FileType::Regular && ::GetFileSizeEx(handle, &size) &&
      ::SetFilePointerEx(handle, none, &at, FILE_CURRENT) && at.QuadPart <= size.QuadPart)
    facts.bytesLeft = size.QuadPart - at.QuadPart;
  return facts;
}

}  // namespace

Host::Conventions Host::SystemConventions() const {
  Conventions conventions;
  conventions.dosPaths = true;
  conventions.dosDevices = true;
  conventions.typedLinesEndInCrLf = true;
  conventions.commandPrompt = true;
  conventions.highByteCharacters = AnsiHighByteCharacters();
  conventions.typedName = TypedName;
  conventions.consoleText = ConsoleText;
  return conventions;
}

bool Host::CommandTail(std::string& tail) {
  const char* line = ::GetCommandLineA();
  if (line == nullptr) return false;
  tail.assign(TailOfCommandLine(line));
  return true;
}

Host::Opening Host::OpenForReading(const std::string& path) {
  HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A directory cannot be opened this way: access denied (5). A missing
  // folder on the way is Windows' own code 3, a missing file 2.
  if (handle == INVALID_HANDLE_VALUE) return {-1, {}, RefusalOfSystemCode(OpenError(path, ::GetLastError()))};
  const FileFacts facts = FactsOfHandle(handle, true);
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    return {-1, {}, RefusalOfSystemCode(ERROR_TOO_MANY_OPEN_FILES)};
  }
  return {fd, facts, {}};
}

void Host::Close(int fd) {
  if (fd > kStandardError) ::_close(fd);
}

Host::Transfer Host::Read(int fd, void* buffer, std::size_t count) {
  HANDLE handle = HandleOf(fd);
  const bool console = IsConsole(handle);
  if (console && count > kConsoleReadBytes) count = kConsoleReadBytes;
  if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
  DWORD n = 0;
  if (::ReadFile(handle, buffer, static_cast<DWORD>(count), &n, nullptr)) {
    // A line typed at the console that starts with Ctrl-Z ends the input,
    // as the console's own readers take it (not every console says so).
    if (console && n > 0 && static_cast<const unsigned char*>(buffer)[0] == 26) return {};
    return {n, {}};
  }
  const DWORD error = ::GetLastError();
  // The writer of a pipe has gone: the data has ended.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {};
  return {0, RefusalOfSystemCode(error)};
}

Host::Transfer Host::Write(int fd, const void* buffer, std::size_t count) {
  if (count == 0) return {};
  if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
  DWORD n = 0;
  if (::WriteFile(HandleOf(fd), buffer, static_cast<DWORD>(count), &n, nullptr)) {
    if (n > 0) return {n, {}};
    // Nothing taken of what it was given: failed all the same.
    return {0, RefusalOfSystemCode(ERROR_WRITE_FAULT)};
  }
  // A reader gone away too is Windows' own code (232, the pipe is being
  // closed), told in its words as its own tools tell it.
  return {0, LastRefusal()};
}

// No signal comes of a write on Windows: a reader gone away is refused.
Host::Transfer Host::WriteWithoutSignal(int fd, const void* buffer, std::size_t count) {
  return Write(fd, buffer, count);
}

unsigned Host::Processors() {
  // The processors this process may run on.
  DWORD_PTR process = 0, system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
    unsigned count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

// A Windows pipe keeps the size it was made with.
void Host::WidenPipe(int, std::size_t) {}

Host::FileType Host::TypeOf(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileType::Missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileType::Directory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return FileType::Other;
  return FileType::Regular;
}

Host::FileFacts Host::FactsOf(int fd) { return FactsOfHandle(HandleOf(fd), true); }

Host::FileFacts Host::FactsOf(const std::string& path) {
  // Opening a name in the device namespace (\\.\PIPE\X) would act on the
  // device; a name with no file behind it has no facts.
  if (path.rfind("\\\\.\\", 0) == 0 || ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  HANDLE handle = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  const FileFacts facts = FactsOfHandle(handle, false);
  ::CloseHandle(handle);
  return facts;
}

HostRefusal Host::List(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  std::string pattern = directory;
  if (pattern.empty() || (pattern.back() != ':' && pattern.back() != '\\')) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // A drive's root holds neither "." nor "..": it may be empty.
    if (error == ERROR_FILE_NOT_FOUND) return {};
    return RefusalOfSystemCode(error);
  }
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(search, &found));
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  if (error == ERROR_NO_MORE_FILES) return {};
  return RefusalOfSystemCode(error);
}

std::string Host::RefusalText(HostRefusal refusal) {
  const int code = refusal.systemCode;
  if (code == 0) return "no reason given";
  char text[256];
  DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             static_cast<DWORD>(code), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), text, sizeof text,
                             nullptr);
  if (n == 0)
    n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == '.' || text[n - 1] == ' ')) --n;
  if (n == 0) return "system error " + std::to_string(code);
  return std::string(text, n);
}
