// Where the system has no threads (WASI), no writer starts: the run writes
// standard output itself.
#include "output/output_writer.h"

bool OutputWriter::Start() { return false; }

OutputWriter::~OutputWriter() = default;

int OutputWriter::Hand(const char*, std::size_t, bool) { return 0; }

void OutputWriter::Settle() {}
