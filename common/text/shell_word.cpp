/*
 * Leaves a word bare if each character is plain to the shell, and otherwise quotes it whole: a$b
 * becomes 'a$b' for POSIX.
 */
#include "text/shell_word.h"

namespace {

bool Plain(unsigned char c, bool commandPrompt) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '.': case '_': case '-': case '+': case ',': case '@': case ':': case '/': case '=':
      return true;
    case '\\': case '~': case '#': case '$': case '\'': case '`': case '[': case ']': case '{': case '}':
      // Special to a POSIX shell only.
      return commandPrompt;
    default:
      return false;
  }
}

}  // namespace

std::string ShellWord(std::string_view word, bool commandPrompt) {
  const char quote = commandPrompt ? '"' : '\'';
  // An empty word comes back as a pair of quotes, distinct from the empty result that means it
  // cannot be typed.
  bool plain = !word.empty();
  for (unsigned char c : word) {
    if (c < 32 || c > 126 || c == quote) return {};
    // No early exit here: a later character may still rule the word out.
    plain = plain && Plain(c, commandPrompt);
  }
  if (plain) return std::string(word);
  std::string quoted(1, quote);
  quoted += word;
  quoted += quote;
  return quoted;
}
