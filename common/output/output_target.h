#pragma once

#include <string>

// Where standard output goes, next to another descriptor. Both ask the host
// which file each descriptor is and compare type, device and inode.

// Reading `fd`, or the file at `path`, would read back what standard output
// writes: both are one regular file, pipe, FIFO or block device. A terminal
// or another character device (/dev/null) read and written at once never
// gives back its own output.
bool ReadsStandardOutput(int fd);
bool ReadsStandardOutput(const std::string& path);

// `fd` is the same open file as standard output (the same terminal, file or
// pipe): a line written to it shows where standard output does.
bool SharesStandardOutput(int fd);

// Before a read or an opening that may wait: what was written goes out,
// for whoever waits for it before they answer. Into a regular file, where
// no one waits, it stays buffered, so that a name read next that turns out
// to be that file leaves it as it was.
void FlushBeforeWaiting();
