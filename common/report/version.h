#pragma once

// The release, as the build gives it (the project's version).
inline constexpr const char* kVersion = DOSFILEUTILS_VERSION;
