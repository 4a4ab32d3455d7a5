#pragma once

#include "host/host.h"

// Where standard output goes (`out`, its facts), next to another file whose
// facts are known: the two are compared by type, device and inode.

// Reading `other` would read back what standard output writes: both are one
// regular file, pipe, FIFO or block device. A terminal or another character
// device (/dev/null) read and written at once never gives back its own
// output.
bool ReadsStandardOutput(const Host::FileFacts& out, const Host::FileFacts& other);

// `other` is the same open file as standard output (the same terminal, file
// or pipe): a line written to it shows where standard output does.
bool SharesStandardOutput(const Host::FileFacts& out, const Host::FileFacts& other);
