#pragma once

#include <string_view>

// A developer's switch for diagnosis: the environment variable
// DOSFILEUTILS_FORCE holds words KEY=VALUE, between blanks or commas, such
// as "level=plain writer=never". What it forces changes no output byte,
// only which of the equal paths writes it.
inline constexpr const char* kForceVariable = "DOSFILEUTILS_FORCE";

// The value the switch gives `key`; empty when it gives none.
std::string_view ForcedSetting(std::string_view key);
// The same, read from `words` rather than the environment.
std::string_view ForcedSettingIn(std::string_view words, std::string_view key);
