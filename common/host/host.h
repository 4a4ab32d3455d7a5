#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "failure/host_refusal.h"

// Everything the programs ask of the operating system goes through here, so
// that tests can put refused reads, short reads and failing writes in its
// place. It gives facts only; the rules built on them live in the file layers.
// One file a system implements it (host_posix.cpp, host_win32.cpp).
//
// What the system refuses comes back as a HostRefusal: each host maps its
// own errors to MS-DOS statuses in its own file, retries a call that a
// signal interrupted, and keeps the system's code so that RefusalText can
// say the refusal in the system's words.
class Host {
 public:
  virtual ~Host() = default;

  // What the system makes of names, typed lines and the shell: the rules
  // read these facts instead of asking which system it is. The defaults are
  // POSIX's.
  struct Conventions {
    // Drive letters and backslashes are the system's own path syntax, and
    // a name is looked up with the system's rules (letter case, trailing
    // dots, 8.3 aliases): only a listing shows the names a folder holds.
    bool dosPaths = false;
    // The system takes NUL, AUX, COM1 to COM9, LPT1 to LPT9, CONIN$ and
    // CONOUT$ for devices, and a path may reach one (its facts say Other).
    bool dosDevices = false;
    // A line typed at the terminal arrives ended by CR LF, not by LF alone.
    bool typedLinesEndInCrLf = false;
    // The user's shell is cmd.exe: "/?" asks for help, text lines end in
    // CR LF, and advice is given in its quoting.
    bool commandPrompt = false;
    // The characters of bytes 128 to 255 in the code page names come in
    // (Windows' ANSI one, which the command line uses), 0 for a byte that
    // is none; null where names are UTF-8.
    const char32_t* highByteCharacters = nullptr;
    // A name typed at the console, from the console's code page into that
    // of names; and text holding names, from theirs into the one the console
    // shows, in place (the new length, at most `capacity`). Null where both
    // are the same.
    std::string (*typedName)(std::string_view typed) = nullptr;
    std::size_t (*consoleText)(char* text, std::size_t length, std::size_t capacity) = nullptr;
    // The system the programs are built for, as spral's help names it.
    const char* systemName = "Linux";
  };
  virtual Conventions SystemConventions() const;
  // The command line as typed after the program's name, from the character
  // that follows the name, where the system keeps it (Windows); false where
  // only the split arguments exist.
  virtual bool CommandTail(std::string& tail);

  // Pipe: a pipe or a FIFO. Other: a terminal or another character device,
  // a socket.
  enum class FileType { Missing, Regular, Directory, Pipe, BlockDevice, Other };

  // What an open descriptor is, in one look: its type; which file it is
  // (two descriptors with the same type, device and inode reach the same
  // file, terminal or pipe; a block device is known by its device number
  // alone, inode 0, whichever node opened it); whether it is a terminal
  // (on Windows only the console itself, in use by this process).
  // Type Missing when the descriptor cannot be looked at.
  struct FileFacts {
    FileType type = FileType::Missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool terminal = false;
    // An open regular file: its bytes from the descriptor's position to its
    // end, when the host can tell (-1 otherwise).
    std::int64_t bytesLeft = -1;
  };

  // An opened file: its descriptor and what it is; or, fd -1, why not.
  struct Opening {
    int fd = -1;
    FileFacts facts{};
    HostRefusal refusal{};
  };
  // What a read or a write moved, or why it was refused.
  struct Transfer {
    std::size_t bytes = 0;
    HostRefusal refusal{};
  };

  // Opens an existing file for reading only. A directory is refused
  // (access denied), and so is a name with a missing folder on the way
  // (path not found, not file not found).
  virtual Opening OpenForReading(const std::string& path);
  virtual void Close(int fd);
  // Bytes delivered (0 at the end) or the refusal.
  virtual Transfer Read(int fd, void* buffer, std::size_t count);
  // Bytes written (at least one of a buffer that is not empty) or the
  // refusal.
  virtual Transfer Write(int fd, const void* buffer, std::size_t count);
  // Write, except that a pipe whose reader has gone is refused instead of
  // ending the run by SIGPIPE.
  Transfer WriteWithoutSignal(int fd, const void* buffer, std::size_t count);
  // What a refusal this host gave is, in the system's words ("no reason
  // given" for one without a system code).
  virtual std::string RefusalText(HostRefusal refusal);
  // Asks for a pipe's buffer of at least `bytes`, where the system allows
  // it; nothing happens to a descriptor that is not a pipe.
  virtual void WidenPipe(int fd, std::size_t bytes);
  // How many processors this process may run on (at least 1).
  virtual unsigned Processors();
  // What `path` names (Missing also when it cannot be looked at).
  virtual FileType TypeOf(const std::string& path);
  virtual FileFacts FactsOf(int fd);
  // The same for what `path` names (never a terminal: nothing is open).
  virtual FileFacts FactsOf(const std::string& path);
  // The names in a directory, "." and ".." left out, or the refusal when
  // the directory cannot be listed. On Windows `directory` may be a drive
  // alone ("A:"), its current directory.
  virtual HostRefusal List(const std::string& directory, std::vector<std::string>& names);
};

// The operating system itself, for a run of the built program.
Host& SystemHost();

// What follows the program's name in a Windows command line: the name
// ends, as the C runtime reads it, at the closing double quote when it
// starts with one, else at the first blank or tab.
std::string_view TailOfCommandLine(std::string_view line);

// Standard descriptors.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;
