#pragma once

// A descriptor that another program made non-blocking (node does so to the
// pipes it hands a WASI program) refuses a read or write with EAGAIN when
// nothing can move yet. Where the host waits for it, this waits until
// bytes can move and gives true, so that the call is made again; false
// leaves the refusal as it is, with errno unchanged. In
// host_posix_process.cpp or host_wasi.cpp.
enum class Direction { kIn, kOut };
bool WaitUntilReady(int fd, Direction direction);
