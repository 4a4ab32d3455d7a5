#pragma once

#include "failure/failure.h"
#include "input/line_reader.h"
#include "text/bounded_string.h"

// The steps by which a dump finds its input, for each dump's Run to take in
// turn (and to note where it is).

// The name from the first parameter of the command tail: switch or not, its
// text is the name. False when the tail holds none.
bool NameFromTail(BoundedString& name);

// The prompt for a name, then the line typed in reply on the console.
void AskForName();
void ReadName(LineReader& console, BoundedString& name);

// For the steps from the prompt to the opening: when the name is read from a
// standard input that is not a terminal, it came as data (a pipe, a file),
// most likely meant to be dumped, so a failure says how to dump standard
// input. `asked`: the name is read there.
FailureNote ReplyNote(bool asked);
