#pragma once

#include <string>

#include "text/bounded_string.h"
#include "input/byte_source.h"
#include "input/file_layer.h"
#include "input/run_input.h"

// Opens a reader's input by name, as the file layer says: a file gets the
// reader's own source, a device the run's shared one. `keptName` receives the
// name the reader's failures show, the opening's among them; opening a
// reader that is open already fails with code 1100, and an input that
// standard output writes into with code 1032 (FailInputIsOutput).
// `instead` receives the file read when it is not the one the name seems
// to say.
ByteSource& OpenInputByName(RunInput& input, const FileLayer& layer, const BoundedString& name, bool alreadyOpen,
                            ByteSource& own, std::string& keptName, ReadInstead& instead);
