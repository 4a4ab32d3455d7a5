#pragma once

// Each built program's body as its main runs it, with its own file layer,
// for runs in this process.

#include <cstddef>

#include "input/file_layer.h"
#include "niblo.h"
#include "report/failure_report.h"
#include "run/run_state.h"
#include "spral.h"
#include "worve.h"

inline int SpralRun(RunState& run) { return spral::Run(run, kShortNameLayer); }
inline int NibloRun(RunState& run) { return niblo::Run(run, kPathNameLayer); }
inline int WorvePath(RunState& run) { return worve::Run(run, kPathNameLayer); }
inline int WorveShort(RunState& run) { return worve::Run(run, kShortNameLayer); }

struct ProgramBody {
  const char* name;  // the built program's
  int (*body)(RunState& run);
  const ReportLocation* location;  // what its failure report names
  const FileLayer* layer;
  std::size_t recordLength;  // bytes a dumped item takes; 0 for the tab expander

  bool Dump() const { return recordLength != 0; }
  bool PathNames() const { return layer == &kPathNameLayer; }
};

inline const ProgramBody kSpralBody{"spral", SpralRun, nullptr, &kShortNameLayer, 0};
inline const ProgramBody kWorveBody{"worve", WorvePath, nullptr, &kPathNameLayer, 2};
inline const ProgramBody kWorveShortBody{"worve-shortname", WorveShort, nullptr, &kShortNameLayer, 2};
inline const ProgramBody kNibloBody{"niblo", NibloRun, &niblo::Location(), &kPathNameLayer, 1};

inline const ProgramBody* const kProgramBodies[] = {&kSpralBody, &kWorveBody, &kWorveShortBody, &kNibloBody};
inline const ProgramBody* const kDumpBodies[] = {&kNibloBody, &kWorveBody, &kWorveShortBody};
