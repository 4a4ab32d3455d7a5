#pragma once

#include "failure/host_refusal.h"

// The Windows host's error code (GetLastError) as a refusal (in
// host_win32.cpp, built only there); the code is kept for its words.
HostRefusal RefusalOfSystemCode(unsigned long code);
