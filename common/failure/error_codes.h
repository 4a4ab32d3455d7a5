#pragma once

// The error codes that failure reports show, each named for when it is
// given, in one table. A refusal by the host is kHostRefusal plus the
// host's own code, which is also the report's MS-DOS status; the three
// failures below it that carry a status use the same numbering.
namespace error_code {

inline constexpr int kHostRefusal = 1000;

// A name the short-name layer refuses.
inline constexpr int kExtensionTooLong = 1002;  // more than 3 characters after the dot
inline constexpr int kNotInDirectory = 1004;    // no such file in the current directory
inline constexpr int kBaseNameLength = 1005;    // none, or more than 8 characters
// A name with a character no name may hold, or too long (either layer).
inline constexpr int kBadName = 1007;

inline constexpr int kNoMemory = 1008;        // status 8
inline constexpr int kUnexpected = 1031;      // status 31
inline constexpr int kInputIsOutput = 1032;   // status 32: standard output is the input file

// A reader used out of turn.
inline constexpr int kAlreadyOpen = 1100;
inline constexpr int kReadUnopened = 1102;
inline constexpr int kReadPastEnd = 1103;
inline constexpr int kEndOfUnopened = 1105;
inline constexpr int kAdvanceUnopened = 1106;
inline constexpr int kAdvancePastEnd = 1107;

// An integer field that cannot be formatted.
inline constexpr int kSignedField = 1123;
inline constexpr int kUnsignedField = 1125;

inline constexpr int kStringTooLong = 2151;

// The MS-DOS status of a code in the host's numbering.
constexpr int StatusOf(int code) { return code - kHostRefusal; }

}  // namespace error_code
