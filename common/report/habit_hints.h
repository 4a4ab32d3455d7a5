#pragma once

#include <string>
#include <string_view>

#include "failure/failure.h"
#include "host/host.h"

// What a user who types the habits of other tools (-h, -, -t 4, a path with
// a blank) is told to type instead, in the words of the user's shell.
struct HabitFacts {
  std::string_view program;  // as typed at the shell
  std::string_view tail;     // the command tail as given
  Host::Conventions conventions;
  bool takesTabWidth = false;  // the program's second parameter is a tab width
  Host::FileFacts standardInput = {};
};

// The hint for a word of the tail (`word`, as typed; empty: the first),
// when it is a habit: a request for help, or a tab width written as -t 4.
// Empty when the word is none of these.
std::string WordHabitHint(const HabitFacts& facts, std::string_view word = {});

// The hint for a failure: a word habit of the first word first, then one
// for the name the failure names ("-", a path that breaks a rule of the
// path names and was given no other advice), or for the end of standard
// input where a dump asked for a name. Empty when none applies.
std::string FailureHabitHint(const HabitFacts& facts, const Failure& failure);
