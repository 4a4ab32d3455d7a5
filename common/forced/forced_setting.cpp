/*
 * Looks up a key among KEY=VALUE words, taken from the environment or handed in by the caller.
 */
#include "forced/forced_setting.h"

#include <cstdlib>

std::string_view ForcedSettingIn(std::string_view words, std::string_view key) {
  constexpr std::string_view kBetween = " \t,";
  std::size_t at = 0;
  while ((at = words.find_first_not_of(kBetween, at)) != std::string_view::npos) {
    const std::size_t end = words.find_first_of(kBetween, at);
    const std::string_view word = words.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // The '=' must follow the key directly, so "levels=x" doesn't answer "level"; the size test
    // keeps that index inside the word. The first match wins.
    if (word.size() > key.size() && word.substr(0, key.size()) == key && word[key.size()] == '=')
      return word.substr(key.size() + 1);
    at = end == std::string_view::npos ? words.size() : end;
  }
  return {};
}

std::string_view ForcedSetting(std::string_view key) {
  const char* words = std::getenv(kForceVariable);
  return words == nullptr ? std::string_view{} : ForcedSettingIn(words, key);
}
