#include "report/name_read.h"

#include "output/output.h"
#include "report/error_line.h"

void TellNameRead(const char* programName, const BoundedString& name, std::string_view doubt) {
  if (doubt.empty()) return;
  StandardOutput().Flush();
  ErrorLine(programName).Add("dumped the file ").Add(name.View()).Add("; ").Add(doubt).Send();
}
