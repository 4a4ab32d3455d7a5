// The command tail scanner and the number reader behind it, held against a
// plain model of the same rules. A parameter over its capacity (code 2151)
// is a valid outcome; anything else that goes wrong aborts.
//
// Input: two capacities (odd and even calls), two bounds bytes for a direct
// ParseInt call, then the tail as typed after the program name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.h"
#include "failure/failure.h"
#include "fuzz_check.h"
#include "text/bounded_string.h"

namespace {

struct ModelInt {
  bool read;  // the text read as a number (the register is updated)
  std::int32_t number;
};

ModelInt ModelRead(std::string_view text) {
  if (text.empty()) return {false, 0};
  std::int64_t radix = 10, accumulator = 0;
  bool negative = false, hashSeen = false;
  int state = 0;  // 0 leading, 1 number, 2 trailing
  for (unsigned char c : text) {
    if (c == ' ' || c == 9) {
      if (state == 1) state = 2;
      continue;
    }
    if (state == 2) return {false, 0};
    if (state == 0) {
      state = 1;
      if (c == '-') negative = true;
      if (c == '+' || c == '-') continue;
    }
    if (c == '#') {
      if (hashSeen || accumulator > 36) return {false, 0};
      hashSeen = true;
      radix = accumulator == 0 ? 16 : accumulator;
      accumulator = 0;
      continue;
    }
    std::int64_t digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a') digit = c - 87;
    else if (c >= 'A') digit = c - 55;
    else return {false, 0};
    if (digit >= radix) return {false, 0};
    accumulator *= radix;
    if (accumulator > 2147483647) return {false, 0};
    accumulator += digit;
    if (accumulator > 2147483647) return {false, 0};
  }
  return {true, static_cast<std::int32_t>(negative ? -accumulator : accumulator)};
}

struct ModelParam {
  bool isSwitch = false;
  unsigned char letter = 0;
  std::string text;
  bool tooLong = false;  // the text ran over its capacity: the run ends here
};

// The parameters of `raw` (first character dropped, one blank appended), each
// text bounded by the capacity for its call; `setUpFails` for a tail that
// does not fit the unit's 128 characters.
std::vector<ModelParam> ModelScan(std::string_view raw, const int capacity[2], bool& setUpFails) {
  std::vector<ModelParam> params;
  std::string tail(raw.empty() ? std::string_view() : raw.substr(1));
  setUpFails = tail.size() > 127;
  if (setUpFails) return params;
  tail += ' ';
  const std::size_t length = tail.size();  // positions below are 0-based
  std::size_t at = 0;
  while (at + 1 < length) {
    ModelParam p;
    const int cap = capacity[params.size() % 2];
    if (tail[at] == '/') {
      p.isSwitch = true;
      unsigned char c = static_cast<unsigned char>(tail[at + 1]);
      p.letter = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
      at += 2;
    }
    bool quoted = false;
    while (at + 1 < length) {
      char c = tail[at];
      if (!quoted && (c == '/' || c == ' ')) break;
      if (c == '"') {
        quoted = !quoted;
      } else if (static_cast<int>(p.text.size()) >= cap) {
        p.tooLong = true;
        break;
      } else {
        p.text += c;
      }
      ++at;
    }
    params.push_back(p);
    if (p.tooLong) return params;
    while (at + 1 < length && tail[at] == ' ') ++at;
  }
  return params;
}

std::int16_t Low16(std::int32_t n) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(n)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int capacity[2] = {data[0], data[1]};
  const std::int32_t low = static_cast<std::int8_t>(data[2]) * 300;
  const std::int32_t high = low + data[3] * 300;
  const std::string raw(reinterpret_cast<const char*>(data + 4), size - 4);

  bool setUpFails = false;
  const std::vector<ModelParam> expected = ModelScan(raw, capacity, setUpFails);

  command::Tail unit(raw);
  std::int32_t modelRegister = 0;
  std::size_t calls = 0;
  bool failed = false;
  try {
    for (;;) {
      // A sentinel: at the end NextParam must leave the text alone.
      const int cap = capacity[calls % 2];
      BoundedString text(static_cast<std::size_t>(cap));
      text.Assign(std::string(static_cast<std::size_t>(cap < 3 ? cap : 3), 'q'));
      const std::optional<command::Param> found = unit.NextParam(static_cast<std::int16_t>(cap), text);
      if (!found) {
        CHECK(text.View() == std::string(static_cast<std::size_t>(cap < 3 ? cap : 3), 'q'));
        break;
      }
      const auto [isSwitch, letter, isNumber, value] = *found;
      CHECK(!setUpFails);
      CHECK(calls < expected.size());
      const ModelParam& p = expected[calls];
      CHECK(!p.tooLong);
      CHECK(isSwitch == p.isSwitch);
      CHECK(letter == (isSwitch ? p.letter : 0));
      CHECK(text.View() == p.text);
      CHECK(text.Size() <= static_cast<std::size_t>(cap));

      ModelInt m = ModelRead(p.text);
      if (m.read) modelRegister = m.number;
      CHECK(isNumber == (m.read && m.number >= -32767 && m.number <= 32767));
      CHECK(value == Low16(modelRegister));
      if (isNumber) CHECK(value != -32768);
      ++calls;
      // Every parameter takes at least one character of the tail.
      CHECK(calls <= raw.size());
    }
    // Once the tail is used up, it stays used up.
    BoundedString t(255);
    CHECK(!unit.NextParam(255, t));
  } catch (const Failure& failure) {
    CHECK(failure.code == 2151);
    CHECK(failure.message == "Lstring Too Long in Intrinsic Procedure");
    failed = true;
  }
  if (failed) CHECK(setUpFails || (calls < expected.size() && expected[calls].tooLong));
  else CHECK(!setUpFails && calls == expected.size());

  // ParseInt on its own, with other bounds; a fresh unit starts at 0.
  command::Tail fresh("");
  std::string_view text(raw);
  if (text.size() > 255) text = text.substr(0, 255);
  const command::ParsedInt parsed = fresh.ParseInt(text, low, high);
  const ModelInt m = ModelRead(text);
  const std::int32_t reg = m.read ? m.number : 0;
  CHECK(parsed.ok == (m.read && low <= reg && reg <= high));
  CHECK(parsed.value == Low16(reg));
  return 0;
}
