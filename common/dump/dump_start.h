#pragma once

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
