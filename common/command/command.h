#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/bounded_string.h"

// The command unit: splits the command tail into parameters, one per call.
namespace command {

// Sets the tail as the user typed it after the program name, its first
// character (normally the separating blank) included, and starts the unit
// afresh: the next NextParam is a first call, the conversion register is 0.
void SetTail(std::string_view tail);
// Rebuilds the tail from split, unquoted arguments: one blank, then the
// arguments joined by single blanks, an empty one or one with a blank quoted.
// A tail too long for the unit is cut just past its capacity: NextParam
// refuses it all the same.
std::string TailFromArguments(int argc, const char* const* argv);

// The next parameter; false when none is left (the out-parameters keep what
// they held). `letter` is written only for a switch.
bool NextParam(bool& isSwitch, bool& isNumber, unsigned char& letter, std::int16_t capacity,
               BoundedString& text, std::int16_t& value);

// The word of the command tail, as typed between blanks, that held the
// parameter NextParam gave last; `began`: that parameter is its first. A /
// inside a word starts a parameter of its own, so one word can hold several.
struct ParamWord {
  std::string_view text;
  bool began = true;
};
ParamWord LastParamWord();
// Whether a word can be shown back in advice, quoted for the shell as it is:
// printable ASCII, no quotation mark of either kind.
bool QuotableWord(std::string_view word);

struct ParsedInt {
  bool ok;
  std::int16_t value;  // low 16 bits of the conversion register
};
// Reads `text` as an integer (radix prefix "R#", sign, blanks around it) and
// updates the conversion register unless the text fails to read.
ParsedInt ParseInt(std::string_view text, std::int32_t low, std::int32_t high);

}  // namespace command
