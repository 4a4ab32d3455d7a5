#pragma once

#include <string>

#include "bounded_string.h"
#include "byte_source.h"
#include "file_layer.h"

// Opens a reader's input by name, as the file layer says: a file gets the
// reader's own source, a device the shared one. `keptName` receives the name
// the reader's failures show; opening a reader that is open already fails
// with code 1100.
ByteSource& OpenInputByName(const FileLayer& layer, const BoundedString& name, bool alreadyOpen,
                            ByteSource& own, std::string& keptName);
