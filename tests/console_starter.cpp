// Windows: runs a command line in this process's console with the console
// as the standard handles named, the others as handed in. The test runner
// starts it in a pseudo console, whose own handles it cannot hand a child.
//
//   console_starter 0|01|012 COMMAND LINE...   (0 input, 1 output, 2 error)
//
// Ends with the command's exit status; 127 when it cannot start it.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// The text after the first `words` words of this process's command line,
// as it was given; a word in double quotes may hold blanks.
const char* After(const char* line, int words) {
  for (int w = 0; w < words; ++w) {
    while (*line == ' ' || *line == '\t') ++line;
    bool quoted = false;
    for (; *line && (quoted || (*line != ' ' && *line != '\t')); ++line)
      if (*line == '"') quoted = !quoted;
  }
  while (*line == ' ' || *line == '\t') ++line;
  return line;
}

HANDLE OpenConsole(const char* name) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                     OPEN_EXISTING, 0, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: console_starter 0|01|012 COMMAND LINE...\n");
    return 127;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  if (std::strchr(argv[1], '0')) startup.hStdInput = OpenConsole("CONIN$");
  if (std::strchr(argv[1], '1')) startup.hStdOutput = OpenConsole("CONOUT$");
  if (std::strchr(argv[1], '2')) startup.hStdError = OpenConsole("CONOUT$");

  char* command = const_cast<char*>(After(GetCommandLineA(), 2));
  PROCESS_INFORMATION process;
  // Wine now and then refuses a start with an internal error when many start
  // at once: tried again, as the test runner does.
  for (int attempt = 1; !CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
       ++attempt) {
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 5) {
      std::fprintf(stderr, "console_starter: cannot start %s (Windows error %lu)\n", command, GetLastError());
      return 127;
    }
    Sleep(50 * attempt);
  }
  // The program holds the console's handles now; closing ours leaves them.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 127;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}
