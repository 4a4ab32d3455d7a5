#pragma once

#include "host/host.h"

// Where standard output goes, next to another file whose facts are known.
// Both ask the host which file standard output is and compare type, device
// and inode.

// Reading `other` would read back what standard output writes: both are one
// regular file, pipe, FIFO or block device. A terminal or another character
// device (/dev/null) read and written at once never gives back its own
// output.
bool ReadsStandardOutput(Host& host, const Host::FileFacts& other);

// `other` is the same open file as standard output (the same terminal, file
// or pipe): a line written to it shows where standard output does.
bool SharesStandardOutput(Host& host, const Host::FileFacts& other);
