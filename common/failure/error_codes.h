#pragma once

// MS-DOS statuses: the numbers a failure report shows after "Status", and
// the language every host speaks when it refuses something (each maps its
// own system's errors to them).
namespace dos_status {

inline constexpr int kNone = 0;
inline constexpr int kInvalidFunction = 1;  // what a device that cannot be read gives
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;     // a folder on the way is missing
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kInvalidFormat = 11;
inline constexpr int kInvalidData = 13;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kReadFault = 30;
inline constexpr int kGeneralFailure = 31;  // what no other status says
inline constexpr int kSharingViolation = 32;

}  // namespace dos_status

// The error codes that failure reports show, each named for when it is
// given, in one table. A refusal by the host is kHostRefusal plus its
// status; the three failures below it that carry a status use the same
// numbering.
namespace error_code {

inline constexpr int kHostRefusal = 1000;

// A name the short-name layer refuses.
inline constexpr int kExtensionTooLong = 1002;  // more than 3 characters after the dot
inline constexpr int kNotInDirectory = 1004;    // no such file in the current directory
inline constexpr int kBaseNameLength = 1005;    // none, or more than 8 characters
// A name with a character no name may hold, or too long (either layer).
inline constexpr int kBadName = 1007;

inline constexpr int kNoMemory = kHostRefusal + dos_status::kNotEnoughMemory;
inline constexpr int kUnexpected = kHostRefusal + dos_status::kGeneralFailure;
// Standard output is the input file.
inline constexpr int kInputIsOutput = kHostRefusal + dos_status::kSharingViolation;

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

static_assert(kNoMemory == 1008 && kUnexpected == 1031 && kInputIsOutput == 1032);

}  // namespace error_code
