// Where the system has no threads (WASI), no writer starts: the run writes
// standard output itself.
#include "output/output_writer.h"

bool OutputWriter::Start() { return false; }

OutputWriter::~OutputWriter() = default;

HostRefusal OutputWriter::Hand(const char*, std::size_t, bool) { return {}; }

void OutputWriter::Settle() {}
