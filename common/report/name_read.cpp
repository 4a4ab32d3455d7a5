/*
 * Sends a line such as "dumped the file A.BIN; " plus the doubt; without one, not even the flush
 * happens.
 */
#include "report/name_read.h"

#include "output/output.h"
#include "report/error_line.h"

void TellNameRead(RunState& run, std::string_view name, std::string_view doubt, std::string_view done) {
  if (doubt.empty()) return;
  run.output.Flush();
  ErrorLine(run.host, run.programName).Add(done).Add(" the file ").Add(name).Add("; ").Add(doubt).Send();
}
