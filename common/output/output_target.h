#pragma once

#include "host/host.h"

// Where standard output goes, next to another open file whose facts are
// known. Both ask the host which file standard output is and compare device
// and inode.

// Standard output is a regular file and `other` is that same file: whatever
// is written would land in what `other` reads.
bool StandardOutputIsFileOf(Host& host, const Host::FileFacts& other);

// `other` is the same open file as standard output (the same terminal, file
// or pipe): a line written to it shows where standard output does.
bool SharesStandardOutput(Host& host, const Host::FileFacts& other);
