#pragma once

// Each built program's body as its main runs it, with its own file layer,
// for runs in this process.

#include "input/file_layer.h"
#include "niblo.h"
#include "spral.h"
#include "worve.h"

inline int SpralRun() { return spral::Run(kShortNameLayer); }
inline int NibloRun() { return niblo::Run(kPathNameLayer); }
inline int WorvePath() { return worve::Run(kPathNameLayer); }
inline int WorveShort() { return worve::Run(kShortNameLayer); }
