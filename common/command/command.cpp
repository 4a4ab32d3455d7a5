#include "command/command.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "failure/failure.h"

namespace command {
namespace {

constexpr std::size_t kTailCapacity = 128;
// One character past the capacity is enough for SetUp to refuse a tail, so
// an argument of any size costs no more than that.
constexpr std::size_t kEnoughTail = kTailCapacity + 1;

std::string gRawTail;
bool gFirstCall = true;
BoundedString gTail(kTailCapacity);
std::size_t gTailLength = 0;
std::size_t gCursor = 1;  // 1-based
std::size_t gWordStart = 0;  // of the last parameter's word; 0: none yet
bool gWordBegan = true;
std::int32_t gRegister = 0;

unsigned char At(std::size_t position) { return gTail[position - 1]; }

void SetUp() {
  if (gRawTail.size() > kTailCapacity)
    FailStringTooLong("the command line has more than " + std::to_string(kTailCapacity - 1) + " characters");
  gTail.Clear();
  for (std::size_t i = 1; i < gRawTail.size(); ++i)
    gTail.Append(static_cast<unsigned char>(gRawTail[i]));
  gTail.Append(' ');
  gTailLength = gTail.Size();
  gFirstCall = false;
  gCursor = 1;
}

}  // namespace

void SetTail(std::string_view tail) {
  gRawTail.assign(tail);
  gFirstCall = true;
  gTail.Clear();
  gTailLength = 0;
  gCursor = 1;
  gRegister = 0;
  gWordStart = 0;
}

std::string TailFromArguments(int argc, const char* const* argv) {
  std::string tail;
  tail.reserve(kEnoughTail + 3);
  auto add = [&tail](std::string_view text) {
    tail.append(text.substr(0, kEnoughTail - std::min(tail.size(), kEnoughTail)));
  };
  for (int i = 1; i < argc && tail.size() < kEnoughTail; ++i) {
    std::string_view arg(argv[i]);
    const bool quoted = arg.empty() || arg.find(' ') != std::string_view::npos;
    add(" ");
    if (quoted) add("\"");
    add(arg);
    if (quoted) add("\"");
  }
  return tail;
}

ParamWord LastParamWord() {
  if (gWordStart == 0) return {};
  std::size_t end = gWordStart;
  bool quoted = false;
  for (; end < gTailLength; ++end) {
    const unsigned char c = At(end);
    if (c == '"') quoted = !quoted;
    else if (c == ' ' && !quoted) break;
  }
  const std::string_view tail = gTail.View();
  return {tail.substr(gWordStart - 1, end - gWordStart), gWordBegan};
}

bool QuotableWord(std::string_view word) {
  for (unsigned char c : word)
    if (c < 32 || c > 126 || c == '"' || c == '\'') return false;
  return !word.empty();
}

ParsedInt ParseInt(std::string_view text, std::int32_t low, std::int32_t high) {
  auto lowBits = [] { return static_cast<std::int16_t>(static_cast<std::uint16_t>(gRegister)); };
  if (text.empty()) return {false, lowBits()};

  enum class State { Leading, Number, Trailing } state = State::Leading;
  std::int64_t radix = 10;
  std::int64_t accumulator = 0;
  bool negative = false;
  bool radixSeen = false;

  for (unsigned char c : text) {
    if (c == ' ' || c == '\t') {
      if (state == State::Number) state = State::Trailing;
      continue;
    }
    if (state == State::Trailing) return {false, lowBits()};
    if (state == State::Leading) {
      state = State::Number;
      if (c == '-' || c == '+') {
        negative = c == '-';
        continue;
      }
    }
    if (c == '#') {
      if (radixSeen || accumulator > 36) return {false, lowBits()};
      radixSeen = true;
      radix = accumulator == 0 ? 16 : accumulator;
      accumulator = 0;
      continue;
    }
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a') digit = c - 87;
    else if (c >= 'A') digit = c - 55;
    else return {false, lowBits()};
    if (digit >= radix) return {false, lowBits()};
    accumulator = accumulator * radix;
    if (accumulator > INT32_MAX) return {false, lowBits()};
    accumulator += digit;
    if (accumulator > INT32_MAX) return {false, lowBits()};
  }
  gRegister = static_cast<std::int32_t>(negative ? -accumulator : accumulator);
  return {low <= gRegister && gRegister <= high, lowBits()};
}

bool NextParam(bool& isSwitch, bool& isNumber, unsigned char& letter, std::int16_t capacity,
               BoundedString& text, std::int16_t& value) {
  if (gFirstCall) SetUp();
  if (gCursor >= gTailLength) return false;

  // A parameter that follows the last one without a blank between goes on
  // that one's word.
  gWordBegan = gWordStart == 0 || gCursor == 1 || At(gCursor - 1) == ' ';
  if (gWordBegan) gWordStart = gCursor;
  if (At(gCursor) == '/') {
    isSwitch = true;
    ++gCursor;
    unsigned char c = At(gCursor);
    letter = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
    ++gCursor;
  } else {
    isSwitch = false;
  }

  text.Clear();
  bool quoted = false;
  const std::size_t limit = capacity < 0 ? 0 : static_cast<std::size_t>(capacity);
  while (gCursor < gTailLength) {
    unsigned char c = At(gCursor);
    if (!quoted && (c == '/' || c == ' ')) break;
    if (c == '"') {
      quoted = !quoted;
    } else {
      if (text.Size() >= limit)
        FailStringTooLong("a parameter has more than " + std::to_string(limit) +
                          " characters, the most taken there: for a longer name use CON < path");
      text.Append(c);
    }
    ++gCursor;
  }

  ParsedInt parsed = ParseInt(text.View(), -32767, 32767);
  isNumber = parsed.ok;
  value = parsed.value;

  while (gCursor < gTailLength && At(gCursor) == ' ') ++gCursor;
  return true;
}

}  // namespace command
