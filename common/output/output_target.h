#pragma once

class Host;

// Where standard output goes, next to another descriptor. Both ask the host
// which file each descriptor is and compare device and inode.

// Standard output is a regular file and `fd` is that same file: whatever is
// written would land in what `fd` reads.
bool StandardOutputIsFileOf(Host& host, int fd);

// `fd` is the same open file as standard output (the same terminal, file or
// pipe): a line written to it shows where standard output does.
bool SharesStandardOutput(Host& host, int fd);
