// The pseudo console came with Windows 10 1809.
#define NTDDI_VERSION 0x0A000006
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "program_runner.h"

// Windows: the program is a child process with pipes and files as its
// standard handles, in a Job object that bounds its memory and ends it (and
// anything it started) at the time limit. A terminal is a pseudo console;
// the console starter (tests/console_starter.cpp) runs in it
// and hands the program the console's own handles, which a parent outside
// the console has no way to give.

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": Windows error " + std::to_string(GetLastError()));
}

// A handle closed when the object goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  ~Handle() { Close(); }
  Handle(Handle&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      h_ = other.h_;
      other.h_ = nullptr;
    }
    return *this;
  }
  HANDLE Get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void Close() {
    if (h_) CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_ = nullptr;
};

// Only the child's ends are inherited.
void MakePipe(Handle& childEnd, Handle& ourEnd, bool childReads) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE read, write;
  if (!CreatePipe(&read, &write, &inherited, 0)) Fail("CreatePipe");
  childEnd = Handle(childReads ? read : write);
  ourEnd = Handle(childReads ? write : read);
  SetHandleInformation(ourEnd.Get(), HANDLE_FLAG_INHERIT, 0);
}

Handle OpenInherited(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE h = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) Fail("opening " + path);
  return Handle(h);
}

Handle Duplicate(HANDLE h) {
  HANDLE copy;
  if (!DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    Fail("DuplicateHandle");
  return Handle(copy);
}

// The build machine's paths (CMake's, the programs' folder) are Unix ones
// when the tests run under wine, which shows that file system as drive Z.
std::string WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// What a user types after the name: each argument after a blank, quoted
// when empty or holding a blank.
std::string CommandTail(const std::vector<std::string>& args) {
  std::string tail;
  for (const std::string& a : args) {
    const bool quoted = a.empty() || a.find(' ') != std::string::npos;
    tail += quoted ? " \"" + a + "\"" : " " + a;
  }
  return tail;
}

// The test's own environment with the run's entries on top; names as
// Windows takes them, in any letter case.
std::string EnvironmentBlock(const std::map<std::string, std::string>& extra) {
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return s;
  };
  std::map<std::string, std::string> entries;  // by upper-case name: the whole entry
  char* strings = GetEnvironmentStringsA();
  for (const char* p = strings; *p; p += std::strlen(p) + 1) {
    std::string entry(p);
    const std::size_t eq = entry.find('=', 1);  // "=C:=C:\..." keeps its first '='
    entries[upper(entry.substr(0, eq))] = entry;
  }
  FreeEnvironmentStringsA(strings);
  for (const auto& [name, value] : extra) entries[upper(name)] = name + "=" + value;
  std::string block;
  for (const auto& entry : entries) block += entry.second + '\0';
  return block + '\0';
}

// What the console showed, without its control sequences.
std::string ShownText(const std::string& stream) {
  std::string text;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] != '\x1b') {
      text += stream[i];
      continue;
    }
    if (i + 1 >= stream.size()) break;
    const char kind = stream[++i];
    if (kind == '[') {  // CSI: parameters, then a final byte from @ to ~
      while (i + 1 < stream.size() && !(stream[i + 1] >= '@' && stream[i + 1] <= '~')) ++i;
      ++i;
    } else if (kind == ']') {  // OSC: up to BEL or ESC backslash
      while (i + 1 < stream.size() && stream[i + 1] != '\a' && stream[i + 1] != '\x1b') ++i;
      ++i;
      if (i < stream.size() && stream[i] == '\x1b') ++i;
    }
  }
  return text;
}

// Keys as the console takes them from its input pipe.
std::string Typed(const std::string& keys) {
  std::string text;
  for (char c : keys) {
    if (c == '\n') text += '\r';
    else if (c == '\x04') text += "\x1a\r";
    else text += c;
  }
  return text;
}

// What the program wrote, shared by the threads that read it and the one
// that waits for cues in it.
struct Collected {
  std::mutex mutex;
  std::condition_variable grew;
  std::string out, err, shown;
  std::size_t outSize = 0;
  std::uint64_t outDigest = 14695981039346656037u;  // FNV-1a
  bool ended = false;                                // the program has gone
};

// Reads `from` to its end; with `kept`, closes it once that many bytes came,
// as `| head -c` does.
std::thread Reader(Handle& from, Collected& c, std::string Collected::*sink, bool digest, std::size_t kept = 0) {
  return std::thread([&from, &c, sink, digest, kept] {
    static constexpr DWORD kChunk = 65536;
    std::string buffer(kChunk, '\0');
    DWORD got;
    while (ReadFile(from.Get(), buffer.data(), kChunk, &got, nullptr) && got > 0) {
      std::lock_guard lock(c.mutex);
      if (digest) {
        c.outSize += got;
        for (DWORD k = 0; k < got; ++k)
          c.outDigest = (c.outDigest ^ static_cast<unsigned char>(buffer[k])) * 1099511628211u;
      } else {
        std::string& text = c.*sink;
        text.append(buffer.data(), got);
        if (kept != 0 && text.size() >= kept) {
          text.resize(kept);
          from.Close();
          c.grew.notify_all();
          return;
        }
      }
      c.grew.notify_all();
    }
  });
}

bool WriteAll(HANDLE to, const std::string& data) {
  for (std::size_t done = 0; done < data.size();) {
    DWORD wrote = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1 << 20));
    if (!WriteFile(to, data.data() + done, chunk, &wrote, nullptr)) return false;
    done += wrote;
  }
  return true;
}

// The input, then each step's once its cue is in standard output; a pipe
// is closed after the last, a console is not.
std::thread Sender(HANDLE to, const ProgramRun& run, Collected& c, bool console, Handle& pipe) {
  return std::thread([to, &run, &c, console, &pipe] {
    std::vector<ProgramRun::Step> sends{{"", run.input}};
    sends.insert(sends.end(), run.then.begin(), run.then.end());
    for (const ProgramRun::Step& step : sends) {
      {
        std::unique_lock lock(c.mutex);
        c.grew.wait(lock, [&] { return c.ended || c.out.find(step.await) != std::string::npos; });
        if (c.out.find(step.await) == std::string::npos) return;
      }
      if (step.action) step.action();
      if (!WriteAll(to, console ? Typed(step.send) : step.send)) return;
    }
    if (!console) pipe.Close();
  });
}


}  // namespace

bool UnderEmulator() { return false; }

std::string WhyNoStackLimit() { return "a Windows program's stack size is fixed when it is linked"; }

// A Job object bounds the memory a program commits; wine takes the limit and
// holds no program to it.
std::string WhyNoAddressSpaceLimit() {
  const bool underWine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  return underWine ? "wine holds no program to its Job object's memory limit" : "";
}

ProgramResult RunBuiltProgram(const ProgramRun& run) {
  const std::string path = WindowsPath(ProgramPath(run.program));
  const bool console = run.inputFrom == InputFrom::kTerminal;
  Handle stdIn, stdOut, stdErr, toChild, fromOut, fromErr;

  // The console: its input pipe takes keys, its output pipe shows the screen.
  HPCON pseudoConsole = nullptr;
  Handle consoleIn, consoleOut;
  if (console) {
    Handle keysRead, screenWrite;
    MakePipe(keysRead, toChild, true);
    MakePipe(screenWrite, consoleOut, false);
    if (FAILED(CreatePseudoConsole({200, 50}, keysRead.Get(), screenWrite.Get(), 0, &pseudoConsole)))
      Fail("CreatePseudoConsole");
  }

  switch (run.inputFrom) {
    case InputFrom::kBytes: MakePipe(stdIn, toChild, true); break;
    case InputFrom::kDevNull: stdIn = OpenInherited("NUL", GENERIC_READ, OPEN_EXISTING); break;
    case InputFrom::kPath: stdIn = OpenInherited(WindowsPath(run.inputPath), GENERIC_READ, OPEN_EXISTING); break;
    case InputFrom::kReadWrite:
      stdIn = OpenInherited(WindowsPath(run.inputPath), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
      break;
    case InputFrom::kClosed:
    case InputFrom::kTerminal: break;  // the starter opens the console
  }
  const bool digest = run.outputTo == OutputTo::kDigest;
  switch (run.outputTo) {
    case OutputTo::kCapture:
    case OutputTo::kDigest: MakePipe(stdOut, fromOut, false); break;
    case OutputTo::kPath:
      stdOut = OpenInherited(WindowsPath(run.outputPath), GENERIC_WRITE, CREATE_ALWAYS);
      break;
    case OutputTo::kAppend:
      stdOut = OpenInherited(WindowsPath(run.outputPath), FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS);
      break;
    case OutputTo::kReadWrite:
      stdOut = OpenInherited(WindowsPath(run.outputPath), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
      break;
    case OutputTo::kStandardInput:
      if (stdIn) stdOut = Duplicate(stdIn.Get());  // 1>&0
      break;
    case OutputTo::kBrokenPipe: {
      Handle reader;
      MakePipe(stdOut, reader, false);  // its reader gone before the program starts
      break;
    }
    case OutputTo::kClosed:
    case OutputTo::kTerminal: break;
  }
  switch (run.errorTo) {
    case ErrorTo::kCapture: MakePipe(stdErr, fromErr, false); break;
    case ErrorTo::kStandardOutput:
      if (stdOut) stdErr = Duplicate(stdOut.Get());  // 2>&1: a second handle, as cmd makes it
      break;
    case ErrorTo::kPath: stdErr = OpenInherited(WindowsPath(run.errorPath), FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS); break;
    case ErrorTo::kBrokenPipe: {
      Handle reader;
      MakePipe(stdErr, reader, false);
      break;
    }
    case ErrorTo::kClosed: break;
  }

  // The console starter is told which standard handles are the console's:
  // 0 for input, 1 and 2 for output and error.
  std::string commandLine;
  if (console) {
    const char* which = run.outputTo != OutputTo::kTerminal          ? "0"
                        : run.errorTo == ErrorTo::kStandardOutput ? "012"
                                                                  : "01";
    commandLine.append("\"").append(WindowsPath(CONSOLE_STARTER)).append("\" ").append(which).append(" ");
  }
  commandLine.append("\"").append(path).append("\"").append(CommandTail(run.args));

  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = stdIn.Get();
  startup.StartupInfo.hStdOutput = stdOut.Get();
  startup.StartupInfo.hStdError = stdErr.Get();
  // Exactly these handles are inherited: no pipe of a run on another thread.
  std::vector<HANDLE> inherited;
  for (const Handle* h : {&stdIn, &stdOut, &stdErr})
    if (*h && std::find(inherited.begin(), inherited.end(), h->Get()) == inherited.end()) inherited.push_back(h->Get());
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 2, 0, &size);
  std::vector<char> attributes(size);
  startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  if (!InitializeProcThreadAttributeList(startup.lpAttributeList, 2, 0, &size)) Fail("InitializeProcThreadAttributeList");
  if (!inherited.empty())
    UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                              inherited.size() * sizeof(HANDLE), nullptr, nullptr);
  if (console)
    UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, pseudoConsole,
                              sizeof pseudoConsole, nullptr, nullptr);

  Handle job(CreateJobObjectA(nullptr, nullptr));
  if (!job) Fail("CreateJobObject");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (run.addressSpaceLimit != 0) {
    limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = run.addressSpaceLimit;
  }
  if (!SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
    Fail("SetInformationJobObject");

  const std::string environment = EnvironmentBlock(run.environment);
  const std::string directory = WindowsPath(run.directory);
  PROCESS_INFORMATION process;
  // Suspended until it is in the job, so that nothing it starts escapes it.
  // Wine now and then refuses a start with an internal error when many
  // start at once; nothing of the program has run then, so it is tried again.
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, !inherited.empty(),
                       EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED, const_cast<char*>(environment.c_str()),
                       directory.empty() ? nullptr : directory.c_str(), &startup.StartupInfo, &process))
      break;
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 5) Fail("starting " + commandLine);
    Sleep(50 * attempt);
  }
  DeleteProcThreadAttributeList(startup.lpAttributeList);
  Handle processHandle(process.hProcess), thread(process.hThread);
  if (!AssignProcessToJobObject(job.Get(), processHandle.Get())) Fail("AssignProcessToJobObject");
  ResumeThread(thread.Get());
  // Only the child holds its ends now: a pipe ends when the program has gone.
  stdIn.Close();
  stdOut.Close();
  stdErr.Close();

  Collected c;
  std::vector<std::thread> readers;
  if (fromOut) readers.push_back(Reader(fromOut, c, &Collected::out, digest, run.outputKept));
  if (fromErr) readers.push_back(Reader(fromErr, c, &Collected::err, false));
  std::thread screen;
  if (console) screen = Reader(consoleOut, c, &Collected::shown, false);
  std::thread sender;
  if (toChild) sender = Sender(toChild.Get(), run, c, console, toChild);

  ProgramResult result;
  if (WaitForSingleObject(processHandle.Get(), static_cast<DWORD>(run.timeoutSeconds) * 1000) == WAIT_TIMEOUT) {
    result.timedOut = true;
    TerminateJobObject(job.Get(), 1);
    WaitForSingleObject(processHandle.Get(), INFINITE);
  } else {
    DWORD code = 0;
    GetExitCodeProcess(processHandle.Get(), &code);
    result.status = static_cast<int>(code);
  }
  // Anything the program left running goes with the job.
  job.Close();
  for (std::thread& t : readers) t.join();
  {
    std::lock_guard lock(c.mutex);
    c.ended = true;
    c.grew.notify_all();
  }
  // Its write fails once the program has gone, or it waits for no cue now.
  if (sender.joinable()) sender.join();
  if (console) {
    ClosePseudoConsole(pseudoConsole);  // ends the screen's pipe once drained
    screen.join();
  }
  result.out = std::move(c.out);
  result.err = std::move(c.err);
  result.outSize = c.outSize;
  result.outDigest = c.outDigest;
  result.echo = ShownText(c.shown);
  return result;
}
