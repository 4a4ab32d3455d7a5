/*
 * Turns the command tail into parameters. TailFromArguments can build the tail from split
 * arguments; Tail keeps it raw until the first NextParam, when SetUp copies it into tail_ with a
 * closing blank. Each NextParam that finds a parameter moves the 1-based cursor_ past it and the
 * blanks behind it, and notes where its word began, which LastParamWord and Unread rely on. The
 * parameter's text also goes through ParseInt, whose register_ lives on between calls.
 */
#include "command/command.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "failure/failure.h"

namespace command {
namespace {

// One character past the capacity is enough for SetUp to refuse a tail, so
// an argument of any size costs no more than that.
constexpr std::size_t kEnoughTail = Tail::kCapacity + 1;

}  // namespace

Tail::Tail(std::string_view tail) : raw_(tail) {}

void Tail::SetUp() {
  if (raw_.size() > kCapacity)
    FailStringTooLong("the command line has more than " + std::to_string(kCapacity - 1) + " characters");
  tail_.Clear();
  // The first raw character is dropped, so 128 of them leave 127 here and the closing blank fills
  // the capacity exactly.
  for (std::size_t i = 1; i < raw_.size(); ++i) tail_.Append(static_cast<unsigned char>(raw_[i]));
  tail_.Append(' ');
  length_ = tail_.Size();
  firstCall_ = false;
  cursor_ = 1;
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

ParamWord Tail::LastParamWord() const {
  if (wordStart_ == 0) return {};
  std::size_t end = wordStart_;
  bool quoted = false;
  for (; end < length_; ++end) {
    const unsigned char c = At(end);
    if (c == '"') quoted = !quoted;
    else if (c == ' ' && !quoted) break;
  }
  const std::string_view tail = tail_.View();
  return {tail.substr(wordStart_ - 1, end - wordStart_), wordBegan_};
}

std::string_view Tail::Unread(bool fromNextWord) const {
  if (firstCall_) return {};
  std::size_t from = cursor_;
  if (fromNextWord && from > 1 && At(from - 1) != ' ') {
    // Inside the word still: on to its end, as LastParamWord finds it.
    bool quoted = false;
    // Recounts the quotation marks from the word's start, as the cursor may stand in the middle of
    // it. After the first parameter of /bin/ls x, the rest /ls is skipped and x is given.
    for (std::size_t i = wordStart_; i < from; ++i) quoted = quoted != (At(i) == '"');
    for (; from < length_; ++from) {
      const unsigned char c = At(from);
      if (c == '"') quoted = !quoted;
      else if (c == ' ' && !quoted) break;
    }
    while (from < length_ && At(from) == ' ') ++from;
  }
  std::size_t end = length_;
  while (end >= from && At(end) == ' ') --end;
  if (from > end) return {};
  return tail_.View().substr(from - 1, end - from + 1);
}

bool QuotableWord(std::string_view word) {
  for (unsigned char c : word)
    if (c < 32 || c > 126 || c == '"' || c == '\'') return false;
  return !word.empty();
}

// A text that fails to read leaves register_ alone, so the value is then the low bits of the last
// number read. A number out of range still updates it: 40000 against a high of 32767 gives ok
// false and value -25536.
ParsedInt Tail::ParseInt(std::string_view text, std::int32_t low, std::int32_t high) {
  auto lowBits = [this] { return static_cast<std::int16_t>(static_cast<std::uint16_t>(register_)); };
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
      // The number before # is the radix, and none or zero means 16: 2#101 reads as 5, #1F as 31.
      radix = accumulator == 0 ? 16 : accumulator;
      accumulator = 0;
      continue;
    }
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a') digit = c - 87;
    else if (c >= 'A') digit = c - 55;
    else return {false, lowBits()};
    // This also refuses the characters next to the letters: [ and { both come out as 36, too large
    // for even the highest radix.
    if (digit >= radix) return {false, lowBits()};
    accumulator = accumulator * radix;
    // Checked at each step, so the 64-bit product stays far from overflowing.
    if (accumulator > INT32_MAX) return {false, lowBits()};
    accumulator += digit;
    if (accumulator > INT32_MAX) return {false, lowBits()};
  }
  register_ = static_cast<std::int32_t>(negative ? -accumulator : accumulator);
  return {low <= register_ && register_ <= high, lowBits()};
}

std::optional<Param> Tail::NextParam(std::int16_t capacity, BoundedString& text) {
  if (firstCall_) SetUp();
  if (cursor_ >= length_) return std::nullopt;

  // A parameter that follows the last one without a blank between goes on
  // that one's word.
  wordBegan_ = wordStart_ == 0 || cursor_ == 1 || At(cursor_ - 1) == ' ';
  // In /bin/ls the first call gives letter B and text in, and starts the word; the second gives L
  // and s and keeps that start.
  if (wordBegan_) wordStart_ = cursor_;

  Param param;
  if (At(cursor_) == '/') {
    param.isSwitch = true;
    ++cursor_;
    // The closing blank keeps this read inside the tail when / is the last character typed; the
    // letter is then a blank.
    unsigned char c = At(cursor_);
    param.letter = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
    ++cursor_;
  }

  text.Clear();
  bool quoted = false;
  const std::size_t limit = capacity < 0 ? 0 : static_cast<std::size_t>(capacity);
  while (cursor_ < length_) {
    unsigned char c = At(cursor_);
    if (!quoted && (c == '/' || c == ' ')) break;
    if (c == '"') {
      quoted = !quoted;
    } else {
      // Quotation marks are dropped and take no room, so a quoted a b counts as three characters.
      if (text.Size() >= limit)
        FailStringTooLong("a parameter has more than " + std::to_string(limit) +
                          " characters, the most taken there: for a longer name use CON < path");
      text.Append(c);
    }
    ++cursor_;
  }

  const ParsedInt parsed = ParseInt(text.View(), -32767, 32767);
  param.isNumber = parsed.ok;
  param.value = parsed.value;

  while (cursor_ < length_ && At(cursor_) == ' ') ++cursor_;
  return param;
}

}  // namespace command
