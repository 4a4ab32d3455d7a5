#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Everything the programs ask of the operating system goes through here, so
// that tests can put refused reads, short reads and failing writes in its
// place. It gives facts only; the rules built on them live in the file layers.
// One file a system implements it (host_posix.cpp, host_win32.cpp).
//
// Errors come back negated: an errno on POSIX; on Windows the system's own
// code, which uses MS-DOS's numbering, marked with kSystemCodeMark so that
// it never reads as an errno.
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
    // CONOUT$ for devices.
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
  };

  // Opens an existing file for reading only. Gives the descriptor, and in
  // `facts` what it is, or the system's error; a directory is refused
  // (-EISDIR on POSIX, access denied on Windows).
  virtual int OpenForReading(const std::string& path, FileFacts& facts);
  virtual void Close(int fd);
  // Bytes delivered (0 at the end) or the error; EINTR is passed on to the caller.
  virtual long Read(int fd, void* buffer, std::size_t count);
  // Bytes written or the error.
  virtual long Write(int fd, const void* buffer, std::size_t count);
  // Write, except that a pipe whose reader has gone gives -EPIPE instead of
  // ending the run by SIGPIPE.
  long WriteWithoutSignal(int fd, const void* buffer, std::size_t count);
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
  // The names in a directory, "." and ".." left out: 0, or the error when
  // the directory cannot be listed. On Windows `directory` may be a drive
  // alone ("A:"), its current directory.
  virtual int List(const std::string& directory, std::vector<std::string>& names);
};

// The operating system itself, for a run of the built program.
Host& SystemHost();

// What follows the program's name in a Windows command line: the name
// ends, as the C runtime reads it, at the closing double quote when it
// starts with one, else at the first blank or tab.
std::string_view TailOfCommandLine(std::string_view line);

// Marks an error that is the system's own MS-DOS-numbered code (Windows).
inline constexpr int kSystemCodeMark = 0x10000;
// The MS-DOS error code of an error a host gave: a marked system code as it
// is, an errno as the code of the same meaning.
int HostCodeFromError(int error);
// What the error is, in the system's words.
std::string HostErrorText(int error);
// The system's words for one of its own codes (in the system's file).
std::string SystemCodeText(int code);

// Standard descriptors.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;
