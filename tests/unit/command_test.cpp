/*
 * Checks how a command tail is split into parameters, how their texts are read as 16-bit integers,
 * and how an argument vector is joined into such a tail. Scan drives NextParam to the end of a
 * tail and gathers the results; Plain and Switch build the lists they are compared with. A Tail
 * carries the last number read from one call to the next, so cases that must not influence one
 * another get a Tail of their own. Input that is too long is expected to raise a failure, which
 * FailureOf hands back for its message and code.
 */
#include "command/command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "direct_calls.h"

namespace {

// ---------------------------------------------------------------- ParseInt

struct ParseCase {
  std::string text;
  bool ok;
  // Expected even when ok is false: the low 16 bits of a number that was read but is out of range,
  // or 0, the start value of a fresh tail, when nothing could be read.
  std::int16_t value;
};

TEST(ParseInt, ExamplesEachInAFreshRun) {
  // With no base before the #, or with 0, digits are read in base 16: 0#11 is 16 + 1 = 17. A
  // number outside the range but within 32 bits still yields its low 16 bits: 70000 - 65536 =
  // 4464, and 2147483647 ends in sixteen one bits, which is -1. One more, 2147483648, counts as
  // not read and leaves the 0.
  const ParseCase cases[] = {
      {"8", true, 8},
      {"+8", true, 8},
      {"-3", true, -3},
      {" 8 ", true, 8},
      {"\t8\t", true, 8},
      {"#1F", true, 31},
      {"0#11", true, 17},
      {"16#1F", true, 31},
      {"16#1f", true, 31},
      {"2#101", true, 5},
      {"36#z", true, 35},
      {"36#Z", true, 35},
      {"-#10", true, -16},
      {"37#1", false, 0},
      {"8#9", false, 0},
      {"8x", false, 0},
      {"1 2", false, 0},
      {"- 5", false, 0},
      {"+-3", false, 0},
      {"", false, 0},
      {"+", true, 0},
      {"#", true, 0},
      {"10#", true, 0},
      {"##", false, 0},
      {"1#2#3", false, 0},
      {"36#[", false, 0},  // between "Z" and "a": 36, never a digit
      {"32767", true, 32767},
      {"-32767", true, -32767},
      {"32768", false, -32768},
      {"-32768", false, -32768},
      {"70000", false, 4464},
      {"2147483647", false, -1},
      {"2147483648", false, 0},
      {"-2147483648", false, 0},
  };
  for (const ParseCase& c : cases) {
    // With a shared tail, the rows that cannot be read would give the number of an earlier row
    // instead of 0.
    command::Tail unit("");
    command::ParsedInt parsed = unit.ParseInt(c.text, -32767, 32767);
    EXPECT_EQ(parsed.ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
  }
}

TEST(ParseInt, TheRegisterKeepsTheLastNumberRead) {
  command::Tail unit("");
  EXPECT_EQ(unit.ParseInt("12", -32767, 32767).value, 12);
  // A failed read leaves it; an empty text too.
  EXPECT_EQ(unit.ParseInt("abc", -32767, 32767).value, 12);
  EXPECT_EQ(unit.ParseInt("", -32767, 32767).value, 12);
  EXPECT_EQ(unit.ParseInt("2147483648", -32767, 32767).value, 12);
  // A number read but out of range replaces it all the same.
  EXPECT_EQ(unit.ParseInt("70000", -32767, 32767).value, 4464);
  // The register holds 4464 from a number that was refused, and a failed read gives that back, not
  // the 12 accepted earlier.
  EXPECT_EQ(unit.ParseInt("+-3", -32767, 32767).value, 4464);
  // A fresh tail starts at 0.
  command::Tail fresh("");
  EXPECT_EQ(fresh.ParseInt("x", -32767, 32767).value, 0);
}

TEST(ParseInt, RangeIsTheCallersAndInclusive) {
  command::Tail unit("");
  EXPECT_TRUE(unit.ParseInt("5", 5, 5).ok);
  EXPECT_FALSE(unit.ParseInt("4", 5, 9).ok);
  EXPECT_FALSE(unit.ParseInt("10", 5, 9).ok);
  // The bounds apply to the number before it is cut to 16 bits: 70000 passes here, but fails
  // against 32767 in the tests above, although its cut value, 4464, would fit there.
  EXPECT_TRUE(unit.ParseInt("70000", 0, 100000).ok);
}

// --------------------------------------------------------------- NextParam

struct Param {
  bool isSwitch;
  unsigned char letter;  // 0 for plain text
  std::string text;
  bool isNumber;
  std::int16_t value;

  // Compares value even where isNumber is false, so a number carried over from an earlier
  // parameter is checked too.
  bool operator==(const Param&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Param& p) {
  os << '{' << (p.isSwitch ? "switch " : "plain ");
  // A plain parameter that wrongly has a letter takes the other branch, so the letter shows in the
  // message.
  if (!p.isSwitch && p.letter == 0) os << "(no letter)";
  else os << "letter '" << Shown(std::string(1, static_cast<char>(p.letter))) << '\'';
  return os << " text \"" << Shown(p.text) << "\" " << (p.isNumber ? "number " : "not-number ")
            << p.value << '}';
}

// Every parameter of `tail`, each text taken with `capacity`.
std::vector<Param> Scan(const std::string& tail, std::int16_t capacity = 80) {
  command::Tail unit(tail);
  std::vector<Param> params;
  // The bound turns a NextParam that never reports the end into a test failure instead of a hang;
  // the tails scanned here hold far fewer than 200 parameters.
  for (int guard = 0; guard < 200; ++guard) {
    // New for each parameter, so no text is left over from the one before, and as large as
    // possible, so the limit that counts is `capacity`.
    BoundedString text(BoundedString::kMaxCapacity);
    const std::optional<command::Param> found = unit.NextParam(capacity, text);
    if (!found) return params;
    params.push_back({found->isSwitch, found->letter, text.Str(), found->isNumber, found->value});
  }
  ADD_FAILURE() << "NextParam never reported the end of \"" << tail << '"';
  return params;
}

// The default value of 0 fits only while no number has been read earlier in the tail: in " 12 /T"
// the switch has no number of its own, yet 12 is expected with it.
Param Plain(std::string text, bool isNumber = false, std::int16_t value = 0) {
  return {false, 0, std::move(text), isNumber, value};
}
Param Switch(unsigned char letter, std::string text, bool isNumber = false, std::int16_t value = 0) {
  return {true, letter, std::move(text), isNumber, value};
}

struct TailCase {
  const char* what;
  std::string tail;  // as typed after the program name, separator included
  std::vector<Param> params;
};

// Every byte as a switch letter: the 26 small letters come raised, and
// only they; the letter is taken whatever it is, and the text follows it.
TEST(NextParam, EverySwitchLetter) {
  const std::string small = "abcdefghijklmnopqrstuvwxyz";
  const std::string capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int code = 1; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const std::size_t at = small.find(c);
    // For example, 't' is found at 19 and becomes 'T'. Bytes outside a to z, with blank, slash and
    // quote among them, are expected unchanged.
    const auto letter = static_cast<unsigned char>(at == std::string::npos ? c : capital[at]);
    const std::vector<Param> expected = {Plain("IN"), Switch(letter, "x")};
    std::string tail = " IN /";
    tail += c;
    tail += 'x';
    EXPECT_EQ(Scan(tail), expected) << "code " << code;
  }
}

TEST(NextParam, EdgeCaseTails) {
  // The first character is dropped as the separator whatever it is, so "/T4 FILE" begins with a
  // plain T4, and a second leading blank ends an empty parameter. Outside quotes a blank or a
  // slash ends a plain text; the quotes themselves are removed. In " 70000 /Tabc" both parameters
  // carry 4464: the first was out of range, the second is no number and shows what the register
  // kept.
  const TailCase cases[] = {
      {"empty command line", "", {}},
      {"only the separator", " ", {}},
      {"file and a switch", " file /t4", {Plain("file"), Switch('T', "4", true, 4)}},
      {"slash ends plain text", " file/t4", {Plain("file"), Switch('T', "4", true, 4)}},
      {"trailing blanks", " file    ", {Plain("file")}},
      {"blanks between", " file    /t4   x", {Plain("file"), Switch('T', "4", true, 4), Plain("x", false, 4)}},
      {"two blanks before the file", "  file", {Plain(""), Plain("file")}},
      {"lone slash", " /", {Switch(' ', "")}},
      {"slash, blank, x", " / x", {Switch(' ', "x")}},
      {"switch letter then blank", " /t 8", {Switch('T', ""), Plain("8", true, 8)}},
      {"double slash", " //", {Switch('/', "")}},
      {"letter raised, text kept", " /tAb", {Switch('T', "Ab")}},
      {"digit as letter", " /1", {Switch('1', "")}},
      {"other letters unchanged", " /{x /~", {Switch('{', "x"), Switch('~', "")}},
      {"quote as the letter", " /\"\"a b\" c", {Switch('"', "a b"), Plain("c")}},
      {"quoted stretch inside", " a\"b c\"d", {Plain("ab cd")}},
      {"unbalanced quote", " a\"b /c  d", {Plain("ab /c  d")}},
      {"quoted slash is plain", " \"/x\"", {Plain("/x")}},
      {"empty quotes", " \"\" x", {Plain(""), Plain("x")}},
      {"quoted number", " \" 8 \"", {Plain(" 8 ", true, 8)}},
      {"tab is ordinary", " a\tb", {Plain("a\tb")}},
      {"name then /T4 with no blank", "/T4 FILE", {Plain("T4"), Plain("FILE")}},
      {"across calls", " 12 /T", {Plain("12", true, 12), Switch('T', "", false, 12)}},
      {"switch value from earlier number", " 70000 /Tabc", {Plain("70000", false, 4464), Switch('T', "abc", false, 4464)}},
  };
  for (const TailCase& c : cases) EXPECT_EQ(Scan(c.tail), c.params) << c.what << ": \"" << Shown(c.tail) << '"';
}

TEST(NextParam, AtTheEndTheTextKeepsWhatItHeld) {
  command::Tail unit(" x");
  BoundedString text(10);
  ASSERT_TRUE(unit.NextParam(10, text).has_value());
  // Replaces the x read above, so a call at the end that cleared or rewrote the text would be
  // noticed. The repeated calls check that the end stays the end.
  text.Assign("kept");
  for (int call = 0; call < 3; ++call) {
    EXPECT_FALSE(unit.NextParam(10, text).has_value());
    EXPECT_EQ(text.Str(), "kept");
  }
}

TEST(NextParam, CapacityIsExactAndOneMoreFails) {
  // Quotes are not characters of the text, so they do not count.
  EXPECT_EQ(Scan(" abcde", 5), std::vector<Param>{Plain("abcde")});
  EXPECT_EQ(Scan(" \"ab\"c\"de\"", 5), std::vector<Param>{Plain("abcde")});
  EXPECT_EQ(Scan(" /Xabcde", 5), std::vector<Param>{Switch('X', "abcde")});

  // Without their quotes and switch letter these texts have 6, 7 and 6 characters. The string
  // passed in has room for them, so it is the capacity of 5 that makes the call fail.
  for (const char* tail : {" abcdef", " \"ab c\"def", " /Xabcdef"}) {
    command::Tail unit(tail);
    Failure failure = FailureOf([&unit] {
      BoundedString text(BoundedString::kMaxCapacity);
      unit.NextParam(5, text);
    });
    EXPECT_EQ(failure.message, "Lstring Too Long in Intrinsic Procedure") << tail;
    EXPECT_EQ(failure.code, 2151) << tail;
    EXPECT_EQ(failure.status, 0) << tail;
  }
}

TEST(NextParam, TailOfMoreThan127CharactersFailsOnTheFirstCall) {
  // The separator counts towards the limit of 128: a blank and 127 letters pass, one letter more
  // fails. Both texts are shorter than the capacity of 200, so only the length of the tail
  // matters.
  std::string longest(128, 'a');
  longest[0] = ' ';
  EXPECT_EQ(Scan(longest, 200), std::vector<Param>{Plain(std::string(127, 'a'))});

  std::string tooLong(129, 'a');
  tooLong[0] = ' ';
  // Built outside FailureOf, because the failure is expected from the first NextParam and not from
  // the constructor.
  command::Tail unit(tooLong);
  Failure failure = FailureOf([&unit] {
    BoundedString text(BoundedString::kMaxCapacity);
    unit.NextParam(200, text);
  });
  EXPECT_EQ(failure.message, "Lstring Too Long in Intrinsic Procedure");
  EXPECT_EQ(failure.code, 2151);
}

// ------------------------------------------------------ TailFromArguments

TEST(TailFromArguments, JoinsWithBlanksAndQuotesEmptyOrBlankArguments) {
  const char* justName[] = {"spral"};
  EXPECT_EQ(command::TailFromArguments(1, justName), "");
  EXPECT_EQ(Scan(command::TailFromArguments(1, justName)), std::vector<Param>{});

  const char* argv[] = {"spral", "FILE.TXT", "", "a b", "/T4"};
  // Each argument after the program name gets a blank before it, and the first of these is the
  // separator that NextParam drops. Without the quotes "a b" would come back as two parameters and
  // the empty argument would be lost.
  const std::string tail = command::TailFromArguments(5, argv);
  EXPECT_EQ(tail, " FILE.TXT \"\" \"a b\" /T4");
  EXPECT_EQ(Scan(tail), (std::vector<Param>{Plain("FILE.TXT"), Plain(""), Plain("a b"),
                                            Switch('T', "4", true, 4)}));

  const char* emptyOnly[] = {"spral", ""};
  EXPECT_EQ(Scan(command::TailFromArguments(2, emptyOnly)), std::vector<Param>{Plain("")});
}

// Past the capacity the tail only has to be too long: what an argument of
// any size adds is cut one character past it.
TEST(TailFromArguments, StopsJustPastTheCapacity) {
  const std::string huge(1 << 20, 'x');
  const std::string quoted = "a " + huge;
  const std::string exact(127, 'y');  // " " + 127 characters: the whole capacity
  auto joined = [](std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
  };
  struct CutCase {
    // These point into the strings above, which must outlive the cases.
    std::vector<const char*> argv;
    std::string tail;
  };
  // The first tail has exactly 128 characters, the others stop at 129. In the second the blank
  // before z is already the 129th, so z is left out. In the last " b " takes 3, which leaves 126
  // for the x's, and the second long argument adds nothing.
  const CutCase cases[] = {
      {{"p", exact.c_str()}, joined({" ", exact})},
      {{"p", exact.c_str(), "z"}, joined({" ", exact, " "})},
      {{"p", huge.c_str()}, joined({" ", std::string_view(huge).substr(0, 128)})},
      {{"p", quoted.c_str()}, joined({" \"", std::string_view(quoted).substr(0, 127)})},
      {{"p", "b", huge.c_str(), huge.c_str()}, joined({" b ", std::string_view(huge).substr(0, 126)})},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(command::TailFromArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.tail)
        << c.argv.size() << " arguments";
    // Only a tail that fits could be scanned.
    if (c.tail.size() > 128) {
      // Behind its separator a tail of 129 has at most 128 characters of text, which this capacity
      // admits, so the failure comes from the length of the tail itself.
      EXPECT_EQ(FailureOf([&] { Scan(c.tail, 128); }).code, 2151);
    }
  }
}

}  // namespace
