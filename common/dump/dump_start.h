#pragma once

#include "failure/failure.h"
#include "input/line_reader.h"
#include "run/run_state.h"
#include "text/bounded_string.h"

// The steps by which a dump finds its input, for each dump's Run to take in
// turn (and to note where it is).

// The name from the first parameter of the command tail: switch or not, its
// text is the name. False when the tail holds none.
bool NameFromTail(command::Tail& tail, BoundedString& name);

// The prompt for a name, then the line typed in reply on the console.
void AskForName(Output& out);
void ReadName(LineReader& console, BoundedString& name);

// When the name is read from a standard input that is not a terminal
// (`asked`: it is read there), it came as data (a pipe, a file), most likely
// meant to be dumped.
bool NameComesAsData(Host& host, bool asked);
// What a failure of the steps from the prompt to the opening adds then: how
// to dump standard input, and the name's bytes shown escaped.
void AddReplyAdvice(Failure& failure);
