#include "report/habit_hints.h"

#include <cstddef>
#include <string>
#include <vector>

#include "failure/error_codes.h"
#include "input/name_rules.h"
#include "text/shown_text.h"

namespace {

// The words of the tail as the shell handed them on: split at blanks
// outside double quotes, the quotes dropped.
std::vector<std::string> Words(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : tail) {
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '"') quoted = !quoted;
    else word += c;
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// How other tools are asked for help; --help counts here because it asks
// for help only as the only argument.
bool IsHelpWord(std::string_view word) {
  for (std::string_view help : {"-h", "-help", "-?", "/h", "/help", "/?", "--help"})
    if (Lower(word) == help) return true;
  return false;
}

// expand's -t 4, -t4, --tabs=4; the digits it holds, if any, in `digits`.
bool IsTabWord(std::string_view word, std::string_view& digits) {
  const std::string lower = Lower(word);
  if (lower == "-t" || lower == "--tabs") {
    digits = {};
    return true;
  }
  for (std::string_view start : {"-t", "--tabs="}) {
    if (lower.starts_with(start) && AllDigits(word.substr(start.size()))) {
      digits = word.substr(start.size());
      return true;
    }
  }
  return false;
}

std::string HelpHint(const HabitFacts& facts) {
  return "for help type " + std::string(facts.program) + (facts.conventions.commandPrompt ? " /?" : " --help");
}

std::string TabHint(const HabitFacts& facts, const std::vector<std::string>& words, std::size_t position,
                    std::string_view digits) {
  std::size_t used = position;  // the word that holds the width, if another
  if (digits.empty() && position + 1 < words.size() && AllDigits(words[position + 1])) {
    digits = words[position + 1];
    used = position + 1;
  }
  std::string file = "FILE";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i == position || i == used || words[i].empty() || words[i][0] == '-' || words[i][0] == '/') continue;
    file = words[i];
    break;
  }
  const std::string width = digits.empty() ? "4" : std::string(digits);
  return "the tab width comes after the name, as /T" + width + ": " + std::string(facts.program) + " " + file +
         " /T" + width;
}

// The name as the user's shell can hand it to CON: on POSIX a backslashed
// path made the system's own, in single quotes; at cmd.exe in double quotes.
// A name typed in double quotes at the prompt is that name without them.
// One that the line on standard error cannot show as it is (a control
// byte) could not be typed back from it: "path" stands in its place.
std::string ShellPath(const HabitFacts& facts, std::string_view name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  for (std::string_view rest = name; !rest.empty();) {
    const ShownUnit unit = NextShownUnit(rest);
    if (unit.escaped || rest[0] == '"') return "path";
    rest.remove_prefix(unit.length);
  }
  // Put together by appending: GCC 12 sees an overlap in "x" + string.
  std::string quoted(1, facts.conventions.commandPrompt ? '"' : '\'');
  if (facts.conventions.commandPrompt) return quoted.append(name).append("\"");
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.remove_prefix(2);
  for (char c : name) {
    if (c == '\\') quoted += '/';
    else if (c == '\'') quoted += "'\\''";  // the quote closed, an escaped one, and opened again
    else quoted += c;
  }
  return quoted.append("'");
}

// Which rule of the path names `name` breaks, or none.
const char* PathRuleBroken(std::string_view name) {
  if (AllAllowed(name)) return nullptr;
  if (name.find(' ') != std::string_view::npos) return "a name holds no blanks";
  if (name.find_first_of("*?") != std::string_view::npos) return "a name holds no * or ?";
  return "a name holds none of \" * + , / ; = ? and no control character";
}

}  // namespace

std::string WordHabitHint(const HabitFacts& facts, std::string_view typed) {
  const std::vector<std::string> words = Words(facts.tail);
  std::size_t position = 0;
  if (!typed.empty()) {
    const std::vector<std::string> asWords = Words(typed);
    if (asWords.size() != 1) return "";
    while (position < words.size() && words[position] != asWords[0]) ++position;
  }
  if (position >= words.size()) return "";
  const std::string& word = words[position];
  if (IsHelpWord(word)) return HelpHint(facts);
  std::string_view digits;
  if (facts.takesTabWidth && IsTabWord(word, digits)) return TabHint(facts, words, position, digits);
  return "";
}

std::string FailureHabitHint(const HabitFacts& facts, const Failure& failure) {
  if (std::string hint = WordHabitHint(facts); !hint.empty()) return hint;
  // The console reader, asked for the name, found the end of its input.
  if (failure.code == error_code::kReadPastEnd && failure.name == "USER") {
    const std::string con = "name CON to dump standard input, as in " + std::string(facts.program) + " CON < FILE";
    if (facts.standardInput.terminal)
      return std::string(facts.conventions.commandPrompt ? "Ctrl-Z" : "Ctrl-D") +
             " ended the input before a name was typed: type a name and Enter, or " + con;
    return "standard input ended before a name came (an empty pipe or file): " + con;
  }
  if (failure.name == "-")
    return "- is not standard input here: name CON, as in " + std::string(facts.program) + " CON < FILE";
  if (failure.code == error_code::kBadName && failure.advice.empty()) {
    if (const char* rule = PathRuleBroken(failure.name))
      return std::string(rule) + ": use " + std::string(facts.program) + " CON < " + ShellPath(facts, failure.name);
  }
  return "";
}
