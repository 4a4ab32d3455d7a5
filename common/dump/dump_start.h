#pragma once

#include <cstddef>
#include <string>

#include "input/file_layer.h"
#include "input/record_reader.h"
#include "run/run_state.h"

// The steps by which a dump finds its input, in order.
enum class DumpStep { kBanner, kEmptyLine, kParameter, kPrompt, kReply, kOpen };

struct DumpStart {
  const char* banner;        // the first line
  std::size_t nameCapacity;  // characters a name may have
  // Told as each step begins, for a report that names where the run was.
  void (*at)(RunState& run, DumpStep step) = nullptr;
};

// The name a dump opened, and, when it is not the one the user meant, why
// and what to do instead (empty otherwise): the name's word of the command
// tail was split by a / that started a switch (`niblo /bin/ls` names `in`),
// or the reply was cut at the name's capacity, or the file layer read
// another file than the name seems to say (ReadInstead).
struct DumpName {
  std::string name;
  std::string doubt;
};

// Writes the banner and an empty line, takes the name from the first
// parameter of the command tail (switch or not, its text is the name) or,
// when the tail holds none, asks for it on the console, and opens `reader`
// on it through `layer`. When the name is read from a standard input that
// is not a terminal, it came as data (a pipe, a file), most likely meant to
// be dumped: a failure up to the opening then says how to dump standard
// input; else a failure of the opening says the doubt, if there is one. A
// reply would be read from where the banner and the prompt go when standard
// input reads back standard output: that is refused first.
DumpName StartDump(RunState& run, const FileLayer& layer, const DumpStart& start, RecordReader& reader);
