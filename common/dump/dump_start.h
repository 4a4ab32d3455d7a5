#pragma once

#include <string>

#include "failure/failure.h"
#include "input/file_layer.h"
#include "input/line_reader.h"
#include "text/bounded_string.h"

// The steps by which a dump finds its input, for each dump's Run to take in
// turn (and to note where it is).

// The name from the first parameter of the command tail: switch or not, its
// text is the name. False when the tail holds none.
bool NameFromTail(BoundedString& name);

// The prompt for a name, then the line typed in reply on the console.
void AskForName();
// True when the reply was longer than the name holds, and so was cut.
bool ReadName(LineReader& console, BoundedString& name);

// When the name opened is not the one the user meant, why, and what to do
// instead; empty otherwise. For the line of a failure at the opening, and,
// when the opening succeeds, for the program to tell which file it read.
// The name's word of the command tail was split by a / that started a
// switch (`niblo /bin/ls` names `in`): call right after NameFromTail.
std::string SplitWordAdvice(const BoundedString& name, const FileLayer& layer);
// The reply was cut at the name's capacity.
std::string CutReplyAdvice(const BoundedString& name);

// For the steps from the prompt to the opening: when the name is read from a
// standard input that is not a terminal, it came as data (a pipe, a file),
// most likely meant to be dumped, so a failure says how to dump standard
// input. `asked`: the name is read there.
FailureNote ReplyNote(bool asked);
