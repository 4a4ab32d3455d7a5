#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/bounded_string.h"

// The command unit: splits the command tail into parameters, one per call.
namespace command {

// Rebuilds the tail from split, unquoted arguments: one blank, then the
// arguments joined by single blanks, an empty one or one with a blank quoted.
// A tail too long for the unit is cut just past its capacity: NextParam
// refuses it all the same.
std::string TailFromArguments(int argc, const char* const* argv);

struct ParsedInt {
  bool ok;
  std::int16_t value;  // low 16 bits of the conversion register
};

// What NextParam found besides the text, which goes to the caller's
// BoundedString so that the caller picks its capacity.
struct Param {
  bool isSwitch = false;
  unsigned char letter = 0;  // the switch letter; 0 for plain text
  bool isNumber = false;     // the text read as a number from -32767 to 32767
  std::int16_t value = 0;    // low 16 bits of the conversion register
};

// The word of the command tail, as typed between blanks, that held the
// parameter NextParam gave last; `began`: that parameter is its first. A /
// inside a word starts a parameter of its own, so one word can hold several.
struct ParamWord {
  std::string_view text;
  bool began = true;
};
// Whether a word can be shown back in advice, quoted for the shell as it is:
// printable ASCII, no quotation mark of either kind.
bool QuotableWord(std::string_view word);

// The command tail of one run.
class Tail {
 public:
  // The tail as the user typed it after the program name, its first
  // character (normally the separating blank) included. The first
  // NextParam is a first call; the conversion register is 0.
  explicit Tail(std::string_view tail);
  Tail(const Tail&) = delete;
  Tail& operator=(const Tail&) = delete;

  // The next parameter, its text in `text` (at most `capacity` characters);
  // none when none is left, and then `text` keeps what it held.
  std::optional<Param> NextParam(std::int16_t capacity, BoundedString& text);

  // Reads `text` as an integer (radix prefix "R#", sign, blanks around it)
  // and updates the conversion register unless the text fails to read.
  ParsedInt ParseInt(std::string_view text, std::int32_t low, std::int32_t high);

  // See ParamWord: none before the first NextParam.
  ParamWord LastParamWord() const;

  // The tail after the last parameter NextParam gave, as typed, without
  // the blanks around it: what the program has not read. With
  // `fromNextWord`, the rest of that parameter's word is left out. Empty
  // before the first NextParam.
  std::string_view Unread(bool fromNextWord) const;

  // Characters of the tail the unit holds, its closing blank included.
  static constexpr std::size_t kCapacity = 128;

 private:

  unsigned char At(std::size_t position) const { return tail_[position - 1]; }
  void SetUp();

  std::string raw_;
  bool firstCall_ = true;
  BoundedString tail_{kCapacity};
  std::size_t length_ = 0;
  std::size_t cursor_ = 1;  // 1-based
  std::size_t wordStart_ = 0;  // of the last parameter's word; 0: none yet
  bool wordBegan_ = true;
  std::int32_t register_ = 0;
};

}  // namespace command
