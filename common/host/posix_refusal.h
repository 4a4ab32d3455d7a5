#pragma once

#include "failure/host_refusal.h"

// The POSIX host's errno in MS-DOS's terms (in host_posix.cpp, built only
// there); the system's code is kept for its words.
HostRefusal RefusalOfErrno(int error);
