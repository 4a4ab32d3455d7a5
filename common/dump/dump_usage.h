#pragma once

#include "host/host.h"

class Output;

// What a dump's --help shows.
struct DumpUsage {
  const char* program;  // as typed: "niblo", "worve-shortname"
  const char* shows;    // a sentence on what it shows of FILE
  bool pathNames;       // takes path names, or short names in the current directory
  const char* page;     // its manual page
};

void WriteDumpUsage(Output& out, const Host::Conventions& conventions, const DumpUsage& usage);
