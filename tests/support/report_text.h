#pragma once

#include <string>

// The last line of every failure report.
inline const std::string kReportLastLine = "PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n";

// The failure report as the user sees it: the message line, the code line
// (with the status when it is not 0), NIBLO's location line when `statement`
// is not 0, and the machine-state line, after the empty line end that leads.
std::string FailureReport(const std::string& message, int code, int status = 0, int statement = 0);

// How a line on standard error ends: in CR LF on Windows, as its own tools
// end theirs.
#ifdef _WIN32
inline const std::string kErrorLineEnd = "\r\n";
#else
inline const std::string kErrorLineEnd = "\n";
#endif

// A line on standard error as written for a POSIX shell, as the built
// programs write it: on Windows in cmd.exe's words (double quotes, find for
// LF text) and ended by CR LF.
std::string AsTheHostSays(std::string line);
// The advice on standard error for a first parameter `word` longer than
// the `most` characters a dump's name takes: at cmd.exe it names the path.
std::string TooLongNameAdvice(const std::string& program, const std::string& word, int most);

// What standard error shows of a failure report that standard output got,
// when the two are not the same place; `detail` follows the error code.
std::string FailureLine(const std::string& program, const std::string& message, int code,
                        const std::string& detail = "");
// What follows the error code for a name read from a standard input that is
// not a terminal.
inline const std::string kNameConAdvice = "; to dump standard input, name CON";
