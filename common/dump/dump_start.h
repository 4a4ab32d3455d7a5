#pragma once

#include <cstddef>
#include <string_view>

#include "input/file_layer.h"
#include "input/record_reader.h"

// Statement numbers of the opening steps, for a report that names them.
struct DumpSteps {
  int banner = 0;
  int emptyLine = 0;
  int parameter = 0;
  int prompt = 0;
  int reply = 0;
  int open = 0;
};

// The opening both dumps share: the banner and an empty line; the file name
// from the first parameter or else from the console prompt; opening the
// reader (which reads the first record). `statement` follows the steps.
void OpenDumpInput(const FileLayer& layer, std::string_view banner, std::size_t nameCapacity,
                   RecordReader& reader, int& statement, const DumpSteps& steps);
